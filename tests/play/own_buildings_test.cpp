#include "foundation/object_helper.h"
#include "home_test.h"
#include "world/creatures/monster_base.h"
#include "world/view/see_through_object.h"

namespace test::home {
namespace {

bool fadedPart(const BuildingController& building) {
    for (const Ref<MeshRenderer> part : building.object().getAllInChildren<MeshRenderer>()) {
        if (part->object().get<SeeThroughObject>()) return true;
    }
    return false;
}

class OwnBuilding : public HomeTest {
protected:
    /// A floor, a wall along its edge toward the camera, and a door in the edge beside that one, as a newcomer built
    /// them; answers the wall's id and the door's.
    std::pair<int, int> buildACorner() {
        build(Floor, Site);
        const int wall = build(Wall, Site + Vec3(-0.2f, 0, -1.3f));
        EXPECT_THAT(data.getBuildingData(wall)->position, liesAt(Site + Vec3(0, 0, -1.5f)));
        const int door = build(DoorWall, Site + Vec3(1.3f, 0, -0.2f));
        EXPECT_THAT(data.getBuildingData(door)->position, liesAt(Site + Vec3(1.5f, 0, 0)));
        return {wall, door};
    }
};

// He built a floor, a wall and a door, went in through the door and stood in the corner behind the wall: the wall he
// had built was drawn over all of him but the top of his head, while the camp's house fades as he goes in.
TEST_F(OwnBuilding, HisOwnWallBetweenTheCameraAndHimFadesAsTheScenerysDo) {
    const int wall = buildACorner().first;
    game.walkTo(Site + Vec3(3, 0, 0));
    operate(OperationIconType::door);
    game.wait(1);
    game.walkTo(Site + Vec3(0.5f, 0, -0.9f));
    game.wait(1);
    game.screenshot("behind_his_wall");
    ASSERT_TRUE(building(wall)->object().getInChildren<MeshRenderer>()->crosses(Camera::main()->object().position(),
                                                                                game.position() + Up * 1.1f));
    EXPECT_TRUE(fadedPart(*building(wall)));
}

// The door's piece snapped onto the edge where his wall already stood, and showed that it could be put down there.
TEST_F(OwnBuilding, APieceIsNotPutDownWhereAnotherOfHisStands) {
    buildACorner();
    const size_t built = BuildingController::buildingList.size();
    for (const Recipe piece : {DoorWall, Wall}) {
        choose(piece);
        aimAt(Site + Vec3(-0.2f, 0, -1.3f));
        runFrames(2);
        EXPECT_TRUE(MovingBuilding::inst->locked) << piece;
        EXPECT_FALSE(MovingBuilding::inst->canDown) << piece << " on the wall's edge";
        game.tap("btn_ok");
        EXPECT_TRUE(game.isOpen(UIPanelType::Put)) << piece;
        // Beside it, on the floor's free edge, it goes down.
        aimAt(Site + Vec3(-1.7f, 0, 0.2f));
        runFrames(2);
        EXPECT_TRUE(MovingBuilding::inst->canDown) << piece << " on the free edge";
        game.tap("btn_cancel");
        runFrames(2);
    }
    EXPECT_EQ(BuildingController::buildingList.size(), built);
}

// He picked up the stones before the workbench and laid his plot over where they had lain: the next day a pile lay in
// the plot. What the camp grows again comes only where nothing he built stands.
TEST(OwnPlot, NothingGrowsAgainInsideWhatHeBuilt) {
    constexpr int LooseStones = 406, Days = 2;
    constexpr float StonesReach = 0.45f;  // from a pile's middle to its farthest stone
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
    const MonGenInfo* patch = GameConfig::getMonGenInfo(154);
    ASSERT_TRUE(patch && patch->monsters.front() == LooseStones && patch->range == 0);
    const Vec3 spot(patch->x, patch->y, patch->z);
    const auto stonesAt = [&] {
        int found = 0;
        for (const Ref<MonsterBase>& one : MonsterBase::MonsterList) {
            if (one && !one->isDead() && one->defId() == LooseStones &&
                glm::length(flat(one->object().position() - spot)) < 0.5f)
                ++found;
        }
        return found;
    };
    game.walkTo(spot, 3);
    game.wait(1);
    ASSERT_EQ(stonesAt(), 1);
    game.walkTo(spot, 0.8f);
    game.useNearest();
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    game.wait(2);
    ASSERT_EQ(stonesAt(), 0);

    data.playerData.items.clear();
    data.recaleWeight();
    game.walkTo(spot, 2.5f);
    chooseToBuild(game, Plot);
    dragCrosshairTo(spot);
    game.tap("btn_ok");
    ASSERT_FALSE(game.isOpen(UIPanelType::Put)) << "the plot was refused over the stones' place";
    runFrames(3);
    game.walkTo(spot, 2.5f);

    for (int day = 0; day < Days; ++day) {
        data.playerData.m_weather = enumWeatherType::sunny;
        data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
        game.skipToHour(12);
        game.skipToHour(18);
        game.wait(3);
    }
    game.screenshot("own_plot_days_later");
    EXPECT_EQ(stonesAt(), 0);
    // Nor does the pile of the point beside it, which grows again, reach into the plot.
    const Ref<BuildingController> plot = BuildingController::buildingList.back();
    const Bounds own = ObjectHelper::GetCollidersBounds(plot->object(), false);
    int beside = 0;
    for (const Ref<MonsterBase>& one : MonsterBase::MonsterList) {
        if (!one || one->isDead() || one->defId() != LooseStones) continue;
        const Vec3 at = one->object().position() - plot->object().position();
        if (glm::length(flat(at - spot + plot->object().position())) > 3) continue;
        ++beside;
        EXPECT_TRUE(at.x < own.min.x - StonesReach || at.x > own.max.x + StonesReach ||
                    at.z < own.min.z - StonesReach || at.z > own.max.z + StonesReach)
            << "a pile at " << at.x << ", " << at.z << " from the plot, which reaches from " << own.min.x << ", "
            << own.min.z << " to " << own.max.x << ", " << own.max.z;
    }
    EXPECT_GE(beside, 1);
}

}  // namespace
}  // namespace test::home
