#include "core/config/game_config.h"
#include "fight_test.h"

namespace test::fight {
namespace {

using Gathering = FightTest;

/// The fenced yard between the clinic's back wall and the garden fence.
constexpr Vec2 YardMin{-46, 15.5f}, YardMax{-18, 24};
constexpr int Asked = 6;

bool inYard(const MonsterBase& plant) {
    const Vec3 at = plant.object().position();
    return plant.defId() == Herb && at.x > YardMin.x && at.x < YardMax.x && at.z > YardMin.y && at.z < YardMax.y;
}

/// The fewest herbs that one plant gives.
int leastOfAPlant() {
    int least = 0;
    if (const DropItemGroupInfo* group = GameConfig::getDropItemGroupInfo(Herb)) {
        for (const DropItemInfo& row : group->mP100Items) {
            if (row.itemId == HerbLeaves) least += row.itemCountMin;
        }
    }
    return least;
}

// 苏医生 asks for six herbs and says that some grow just behind the clinic. A newcomer who picks every herb plant in
// the yard behind it has six, however little each plant gives: he found two there, and five herbs, and was sent away.
TEST_F(Gathering, BehindTheClinicGrowAsManyHerbsAsTheDoctorAsksFor) {
    game.travelTo(Town);
    game.teleport({-34, game.position().y, 19.5f});
    game.waitFor("the yard's plants", [] { return !living(inYard).empty(); });
    game.wait(1);
    const std::vector<Ref<MonsterBase>> plants = living(inYard);
    EXPECT_GE(static_cast<int>(plants.size()) * leastOfAPlant(), Asked) << plants.size() << " herb plants in the yard";
    for (const Ref<MonsterBase> plant : plants) {
        game.use(plant->object());
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
        game.wait(0.3f);
    }
    EXPECT_GE(data.getItemCount(HerbLeaves), Asked) << "picked from " << plants.size() << " plants";
}

// In the clinic the shelf of jars and boxes by the east wall looks as searchable as its two cabinets: a newcomer who
// walks up to it by the stick has its button there, and the button searches it.
TEST_F(Gathering, TheClinicsShelfIsSearchedLikeItsCabinets) {
    game.travelTo(Town);
    game.clearCreatures();
    const float ground = game.position().y;
    game.player().setPosAndRotate({-31.5f, ground, 11.5f}, toEuler(lookRotation(Right)));
    game.wait(0.5f);
    game.steer(Right, 1.5f);
    game.wait(0.3f);
    const auto& near = OperationIconControl::enterList;
    const auto shelf = std::ranges::find_if(near, [&](const Ref<OperationIconControl>& one) {
        return one->type == OperationIconType::box &&
               distanceOnGround(one->object().position(), game.position()) < 1.5f;
    });
    ASSERT_NE(shelf, near.end()) << "no search button against the shelf, at (" << game.position().x << ", "
                                 << game.position().z << ")";
    game.screenshot("clinic_shelf");
    game.tap(format("btn_opbtn{0}", shelf - near.begin()));
    game.waitForPanel(UIPanelType::Pick);
}

}  // namespace
}  // namespace test::fight
