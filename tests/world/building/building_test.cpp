/*
 * Puts pieces in a test yard and follows them from dragging to ruin. `drag` gives a piece a
 * `MovingBuilding`, which snaps it to what already stands and answers through `checkDown` whether
 * it may stay; `build` makes the finished piece that later drags can snap to. Finished pieces keep
 * their hit points and crops in records in `data`, which the tests read, replace or erase. Burning
 * and growing follow the game clock, which the tests move by hand.
 */
#include "core/config/game_config.h"
#include "engine/animation/animator.h"
#include "engine/runtime/scenes.h"
#include "support/app/yard_test.h"
#include "world/building/farm_control.h"
#include "world/building/moving_building.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

// The names count up from 50, so Chest is 56 and Plot is 63. Ids without a name, such as 57 to 61,
// are still tried by the loop that runs up to LastRecipe.
enum Recipe : int { Floor = 50, Wall, Window, Door, Roof, Fence, Chest, Torch = 62, Plot, LastRecipe = 66 };

class Buildings : public YardTest {
protected:
    // One piece is dragged at a time, so the one still held by `inst` goes first, together with
    // its object. The frames let the new piece settle and snap before the caller reads its
    // position or `locked`.
    static Ref<MovingBuilding> drag(int src, Vec3 to, float heading = 0) {
        if (MovingBuilding::inst) destroy(MovingBuilding::inst->object());
        const auto piece = place(src, to, heading)->add<MovingBuilding>();
        runFrames(4);
        return piece;
    }
};

TEST_F(Buildings, EveryPieceCanBePutOnOpenGroundButNotInTheAir) {
    for (int src = Floor; src <= LastRecipe; ++src) {
        EXPECT_TRUE(drag(src, {})->checkDown()) << src;
        EXPECT_FALSE(drag(src, {0, 1, 0})->checkDown()) << src;
    }
}

TEST_F(Buildings, PiecesSnapIntoAHut) {
    build(Floor);
    // The order matters, since each piece is built where it snapped and the next may need it. The
    // floor dropped at x 3.3 snaps to 3, beside the one at 0; only then can the wall dropped at x
    // 4.4 snap to 4.5, which is that second floor's far edge (3 + 1.5).
    const struct {
        Recipe recipe;
        Vec3 dragged, snapped;
        float heading;
    } steps[] = {{Floor, {3.3f, 0, 0.2f}, {3, 0, 0}, 0},         {Wall, {0.2f, 0.1f, 1.7f}, {0, 0, 1.5f}, 0},
                 {Window, {-1.8f, 0, 0.3f}, {-1.5f, 0, 0}, 270}, {Door, {0.3f, 0, -1.3f}, {0, 0, -1.5f}, 180},
                 {Wall, {4.4f, 0, 0.3f}, {4.5f, 0, 0}, 90},      {Roof, {0.3f, 0.1f, -0.3f}, {0, 0, 0}, 0},
                 {Roof, {0.2f, 0, 3.3f}, {0, 0, 3}, 0},          {Roof, {0.2f, 0, 6.2f}, {0, 0, 6}, 0}};
    for (auto [recipe, dragged, snapped, heading] : steps) {
        SCOPED_TRACE(recipe);
        // Each piece is dragged with heading 0, so any other heading found below was given by the
        // snap.
        const auto piece = drag(recipe, dragged);
        EXPECT_TRUE(piece->locked && piece->canDown);
        EXPECT_THAT(piece->object().position(), isNear(snapped));
        EXPECT_THAT(piece->object().forward(), isNear(fromEuler(0, heading, 0) * Forward));
        build(recipe, snapped, heading);
    }
    EXPECT_FALSE(drag(Wall, {10, 0, 0})->locked);

    // The way from z -2.5 to the middle leads through the door at z -1.5, which blocks it until it
    // is opened. The player has to stand near it for its icon to be the first.
    EXPECT_FALSE(canWalk({0, 0, -2.5f}, {}));
    standAt({0, 0, -2.5f});
    ASSERT_TRUE(OperationIconControl::FirstIcon()->object().get<DoorControl>()->tryOpen());
    EXPECT_TRUE(canWalk({0, 0, -2.5f}, {}));
    runSeconds(0.5f);
    look("hut");
}

TEST_F(Buildings, ASnappedPieceNeedsNoFooting) {
    build(Floor, {0, 2, 0});
    // At x 3.2 the floor is close enough to snap to x 3, beside the one built at height 2. At x 5
    // it is out of reach and has only air beneath it, so it is refused.
    EXPECT_TRUE(drag(Floor, {3.2f, 2, 0})->checkDown());
    EXPECT_FALSE(drag(Floor, {5, 2, 0})->checkDown());
}

TEST_F(Buildings, AnObstacleBlocksAPieceAsItIsTurnedNow) {
    // The trunk covers x 0.8 to 1.2. A wall reaches 1.5 to either side of its middle, so it hits
    // the trunk at headings 0 and 180 and misses it at 90.
    makeBox("trunk", {1, 2, 0}, {0.4f, 4, 0.4f})->object().setLayer(GameConfig::Layer_wall);
    // Starting from two headings shows that the answer follows the present rotation, not the one
    // the drag began with.
    for (float first : {0.f, 90.f}) {
        const auto piece = drag(Wall, {}, first);
        for (float heading : {0.f, 90.f, 180.f}) {
            piece->object().setEulerAngles({0, heading, 0});
            EXPECT_EQ(piece->checkDown(), heading == 90) << first << " turned to " << heading;
        }
        const Ref<Object> wall = piece->object();
        // This removes only the moving component. The wall itself stays and must be back on the
        // building layer.
        destroy(piece);
        runFrames();
        EXPECT_EQ(wall->layer(), GameConfig::Layer_Building);
        EXPECT_FALSE(MovingBuilding::inst);
    }
}

TEST_F(Buildings, HitsAreRecordedAndARuinGoesAfterTwoSeconds) {
    const auto wall = build(Wall, {30, 0, -7});
    const int id = wall->id, full = GameConfig::getBuildInfo(Wall)->hp;
    EXPECT_FLOAT_EQ(wall->BodyRadius(), 1.5f);
    wall->damage(40, wall);
    EXPECT_EQ(data.getBuildingData(id)->hp, full - 40);

    // A second building made from the same record takes its current hit points from there, while
    // its maximum still comes from the recipe.
    const auto loaded = BuildingController::createFromObject(place(Wall), *data.getBuildingData(id));
    runFrames(2);
    EXPECT_EQ(loaded->hp, full - 40);
    EXPECT_EQ(loaded->maxHp(), full);

    wall->kill();
    EXPECT_FALSE(data.getBuildingData(id));
    // The record goes at once but the ruin stands for two seconds: it is there after 1.9 and gone
    // after 2.1.
    runSeconds(1.9f);
    EXPECT_TRUE(wall);
    runSeconds(0.2f);
    EXPECT_THAT(BuildingController::buildingList, testing::ElementsAre(loaded));
}

TEST_F(Buildings, ATorchBurnsOut) {
    const auto torch = build(Torch);
    runSeconds(1.1f);
    // The clock stops one short of the burning time, where the torch must still be alight, and the
    // last unit puts it out. Each run of just over a second gives the torch time to notice.
    data.playerData.gameTime += GameConfig::getBuildInfo(Torch)->paramAt(0) - 1;
    runSeconds(1.1f);
    EXPECT_FALSE(torch->isDead());
    ++data.playerData.gameTime;
    runSeconds(1.1f);
    EXPECT_TRUE(torch->isDead());
}

TEST_F(Buildings, APlotShowsItsCropAndWhatThatNeeds) {
    constexpr int CornSeed = 1502;
    const auto plot = build(Plot);
    const auto farm = FarmControl::getFarm(plot->id);
    const auto shown = [](const char* name) { return bool(Scenes::findObject(name)); };
    const auto record = std::make_shared<FarmData>();
    *record = {.id = plot->id, .seed = CornSeed, .plantTime = data.getGameTime(), .fertilizer = 10};
    data.mFarmDatas()[plot->id] = record;

    standAt({0, 0, -1.5f});
    const auto crop = plot->object().findDeep("stage0")->parent()->get<Animator>();
    EXPECT_EQ(crop->state().name, "sown");
    EXPECT_EQ(textOf("txt_name"), record->title());
    EXPECT_EQ(textOf("txt_state"), "0/4天");
    EXPECT_TRUE(shown("imgWater"));
    EXPECT_FALSE(shown("imgFertilizer"));
    look("plot");

    standAt(FarAway);
    EXPECT_FALSE(shown("txt_name"));
    // Moving the clock by p0 ripens the crop, and calling `updateState` directly saves waiting for
    // the farm to look again.
    data.playerData.gameTime += record->seedinfo()->p0();
    farm->updateState();
    EXPECT_EQ(crop->state().name, "ripe");
    EXPECT_FALSE(shown("imgWater"));

    data.mFarmDatas().erase(plot->id);
    farm->updateState();
    EXPECT_FALSE(plot->object().findDeep("stage0"));

    // The id is copied because the plot no longer exists after `destroyAll`.
    const int id = plot->id;
    BuildingController::destroyAll();
    EXPECT_FALSE(FarmControl::getFarm(id));
}

}  // namespace
}  // namespace test
