#include "fight_test.h"

namespace test::fight {
namespace {

using Gathering = FightTest;

constexpr int BerryBush = 401, Berries = 1101, Rock = 502, LooseStones = 406, Stone = 10003;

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

// A patch may lay its bushes against each other. The one beyond stays out of reach until he steps up to it, while
// the button of the one just picked lingers for a moment.
TEST_F(Gathering, ABushBesideOneJustPickedIsSteppedUpToAndPicked) {
    constexpr float Near = 0.65f, Apart = 0.9f;
    goToOpenGround();
    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> first = meet(Kind(BerryBush), Near);
    const Ref<MonsterBase> second =
        Monster::create(BerryBush, first->object().position() + ahead * Apart, lookRotation(-ahead));
    game.wait(0.5f);
    ASSERT_EQ(OperationIconControl::enterList.size(), 1u) << "the far bush is out of reach";

    for (const Ref<MonsterBase> bush : {first, second}) {
        game.use(bush->object());
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
        EXPECT_TRUE(!bush || bush->isDead());
    }
    EXPECT_GT(data.getItemCount(Berries), 0);
}

// A bush cut down with the knife shrinks away, and its pick button goes with it: nothing is left to search.
TEST_F(Gathering, ABushCutDownLeavesNoPickButton) {
    constexpr int Knife = 2012;
    goToOpenGround();
    equip(Item(Knife));
    const Ref<MonsterBase> bush = meet(Kind(BerryBush), 0.9f);
    const Vec3 stood = bush->object().position();
    game.wait(0.5f);
    ASSERT_TRUE(isShown("btn_opbtn0"));
    slay(bush);
    waitForState(EPS_IDLE);
    game.wait(1);
    game.screenshot("gathering_cut_bush");
    EXPECT_THAT(OperationIconControl::enterList, testing::IsEmpty());
    EXPECT_FALSE(isShown("btn_opbtn0"));
    game.walkTo(stood, 0.3f);
    EXPECT_FALSE(isShown("btn_opbtn0")) << "walked up to what is left";
}

// What was searched may leave the player's reach before the bar is full: trampled, carried off, or walking away.
TEST_F(Gathering, ASearchWhoseFindLeftReachSaysThatItFoundNothing) {
    goToOpenGround();
    const Ref<MonsterBase> bush = meet(Kind(BerryBush), 0.65f);
    game.use(bush->object());
    game.wait(0.5f);
    ASSERT_TRUE(game.isOpen(UIPanelType::PickProgress));
    bush->object().setPosition(bush->object().position() + game.player().object().forward() * 8.0f);
    game.wait(0.5f);
    ASSERT_THAT(OperationIconControl::enterList, testing::IsEmpty());
    game.waitFor("the end of the search", [&] { return !game.isOpen(UIPanelType::PickProgress); });
    game.wait(0.2f);
    EXPECT_FALSE(game.isOpen(UIPanelType::Pick));
    EXPECT_TRUE(game.shows("S_1015"));
    EXPECT_EQ(data.getItemCount(Berries), 0);
}

TEST_F(Gathering, StonesComeFromRocksAndLooseStonesWhileABoulderSaysWhyItGivesNone) {
    std::vector<Ref<Object>> boulders = Scenes::findTagged("Boulder");
    ASSERT_FALSE(boulders.empty());
    const Vec3 start = game.position();
    const Vec3 boulder = (*std::ranges::min_element(boulders, {}, [&](Ref<Object> one) {
                             return distanceOnGround(one->position(), start);
                         }))->position();
    equip(Axe);
    game.walkTo(boulder, 1.7f);
    game.player().setPosAndRotate(game.position(), toEuler(lookRotation(flat(boulder - game.position()))));
    attackOnce();
    game.screenshot("gathering_boulder");
    EXPECT_TRUE(game.shows("s_boulder"));
    EXPECT_EQ(data.getItemCount(Stone), 0);
    // Held at it, the attack says so once, not a line for every blow.
    hold("attackjoy", 4);
    game.screenshot("gathering_boulder_held");
    EXPECT_EQ(std::ranges::count(shownTexts(), GameConfig::getStr("s_boulder")), 1);

    goToOpenGround();
    data.lockAllItem(false);
    const Ref<MonsterBase> rock = meet(Kind(Rock), 1.4f);
    game.screenshot("gathering_rock");
    // Blows of a bare hand leave the rock whole, and say so.
    for (int blow = 0; blow < 3; ++blow) attackOnce();
    EXPECT_TRUE(game.shows("s_needtool"));
    EXPECT_EQ(rock->hp, rock->maxHp());
    equip(Axe);
    slay(rock);
    loot(rock, "gathering_rock");
    const int fromTheRock = data.getItemCount(Stone);
    EXPECT_GE(fromTheRock, 4);

    const Ref<MonsterBase> stones = meet(Kind(LooseStones), 2);
    game.screenshot("gathering_loose_stones");
    loot(stones, "gathering_loose_stones");
    EXPECT_GE(data.getItemCount(Stone), fromTheRock + 2);
}

}  // namespace
}  // namespace test::fight
