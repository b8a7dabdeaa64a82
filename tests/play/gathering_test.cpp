#include "fight_test.h"

namespace test::fight {
namespace {

using Gathering = FightTest;

constexpr int BerryBush = 401, Berries = 1101;

TEST_F(Gathering, AFelledTreeIsSearchedByItsButtonThoughABushGrowsAgainstItsFarSide) {
    goToOpenGround();
    equip(Axe);
    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> tree = meet(Birch, 3);
    // Turned as the spawner may turn it, with a corner of its reach toward the player.
    const Quat corner = lookRotation(-ahead) * fromEuler(0, 45, 0);
    Monster::create(BerryBush, tree->object().position() + ahead * 0.9f, corner);
    game.walkTo(tree->object().position() - ahead * 1.2f);
    game.steer(ahead, 1);
    EXPECT_LT(distanceTo(tree), 0.7f) << "he stands at the trunk";
    game.wait(0.5f);
    EXPECT_THAT(OperationIconControl::enterList, testing::IsEmpty()) << "the bush is out of reach behind the trunk";

    slay(tree);
    waitForState(EPS_IDLE);
    game.wait(0.5f);
    game.screenshot("gathering_felled_tree");
    game.tap("btn_opbtn0");
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    EXPECT_GE(data.getItemCount(Wood), 5);
    EXPECT_EQ(data.getItemCount(Berries), 0);
}

}  // namespace
}  // namespace test::fight
