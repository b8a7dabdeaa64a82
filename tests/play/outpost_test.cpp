#include <gmock/gmock.h>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Outpost = 5;
/// The compound's gate, in its south wall along x at z = 2; the compound lies toward +z.
constexpr int YardGate = 5001;

class TheOutpost : public testing::Test {
protected:
    void SetUp() override {
        game.travelTo(Outpost);
        game.clearCreatures();
        ground = game.position().y;
    }

    Vec3 at(float x, float z) const { return {x, ground, z}; }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
    float ground = 0;
};

/// The most and the least opacity at which the parts of a leaf are drawn.
std::pair<float, float> opacityOf(const Object& leaf) {
    float most = 0, least = 1;
    for (const Ref<MeshRenderer> renderer : leaf.getAllInChildren<MeshRenderer>()) {
        const float alpha = renderer->isEnabled() ? renderer->color().a : 0.0f;
        most = std::max(most, alpha);
        least = std::min(least, alpha);
    }
    return {most, least};
}

// As a newcomer met it at the outpost: walking at the shut gate, straight or aslant, from the road or from the yard,
// stops him just short of its drawn leaves; and where a leaf fades to show him behind it, its low rails stay whole,
// so that it reads as shut. Faded whole from the yard, the shut gate looked like an open gateway that he stood in.
TEST_F(TheOutpost, ItsShutGateStopsHimAtItsLeavesAndReadsAsShutFromEitherSide) {
    const Ref<DoorControl> gate = findLive(OperationIconControl::mInstances, YardGate)->object().get<DoorControl>();
    const Object& leafLeft = *gate->object().find("hinge_left");
    const Object& leafRight = *gate->object().find("hinge_right");
    int faded = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
            for (const float slant : {-1.0f, 0.0f, 1.0f}) {
                const std::string where = format("from ({0:0.0}, {1:0.0}) aslant {2}", x, 2 + side * 3, slant);
                game.teleport(at(x, 2 + side * 3));
                game.wait(0.3f);
                ASSERT_FALSE(gate->isOpened());
                game.steer(Vec3(slant, 0, -side), 2);
                game.wait(0.3f);
                const float off = (game.position().z - 2) * side;
                EXPECT_GT(off, 0.3f) << where << ": through the shut gate";
                EXPECT_LT(off, 0.6f) << where << ": stopped short of it";
                for (const Object* leaf : {&leafLeft, &leafRight}) {
                    const auto [most, least] = opacityOf(*leaf);
                    if (least > 0.99f) continue;
                    if (++faded == 1) game.screenshot("outpost_gate_shut_from_the_yard");
                    EXPECT_GT(most, 0.99f) << where << ": " << leaf->name() << " faded whole";
                }
            }
        }
    }
    EXPECT_GT(faded, 0) << "the leaves never hid him";
}

/// Where the camera draws the floating icon of the live point of that row, in screen pixels; empty while it draws none.
Area drawnIconOf(int id) {
    const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, id);
    const Ref<Object> icon = point ? point->object().find("op_icon") : nullptr;
    return icon ? drawnSprite(*icon) : Area{};
}

bool inReach(int id) {
    return std::ranges::any_of(OperationIconControl::enterList,
                               [&](const Ref<OperationIconControl>& point) { return point && point->id == id; });
}

// As a newcomer met it at the radio hut: from behind its north wall, which fades with the roof to show him, the
// radio's sign stood right before him, though he could not reach it and its door was round the other side. It shows
// there no more than with the wall drawn; inside, by the door, he has both its sign and its button.
TEST_F(TheOutpost, TheRadiosSignShowsNotThroughTheHutsWallsFromWhereItCannotBeReached) {
    constexpr int RadioHutDoor = 5005, Radio = 5006;
    const struct {
        const char* where;
        Vec2 from, way;
    } outside[] = {
        {"behind its north wall", {-9, 37.5f}, {0, -1}},
        {"at its north-west corner", {-12.5f, 37.5f}, {0.5f, -1}},
        {"behind its east wall", {-2, 33}, {-1, 0}},
    };
    for (const auto& [where, from, way] : outside) {
        game.teleport(at(from.x, from.y));
        game.wait(0.3f);
        game.steer(Vec3(way.x, 0, way.y), 1.5f);
        game.wait(1);
        ASSERT_FALSE(inReach(Radio)) << where;
        EXPECT_TRUE(drawnIconOf(Radio).isEmpty()) << where << ": its sign shows through the wall";
        if (where == outside[0].where) game.screenshot("outpost_radio_hut_from_behind");
    }
    game.walkTo(RadioHutDoor);
    game.wait(0.5f);
    game.readGuide();
    game.use(RadioHutDoor);
    game.readGuide();
    game.walkTo(Radio);
    game.wait(0.5f);
    EXPECT_TRUE(inReach(Radio));
    EXPECT_FALSE(drawnIconOf(Radio).isEmpty()) << "inside, by the radio";
}

// As a newcomer met it at the outpost's well by the barracks: he knelt to drink as he does to gather from the ground,
// and from its far side his figure sank behind the ring of stones, as if down inside it, only his head showing. From
// every side he walks up to it, he stands beside it while he drinks: his hips stay above its rim and his head out
// beyond it.
// The task sends him to "北岭哨站电台室门口" by name, and a newcomer found the hut only by the mast beside it: as at
// the police post, a signpost by its door names it, and he reads it there and walks on to the door.
TEST_F(TheOutpost, ASignpostByTheRadioHutsDoorNamesIt) {
    constexpr int RadioHutDoor = 5005, HutsSignpost = 5045;
    game.walkTo(at(0, 8));
    game.use(HutsSignpost);
    game.waitForPanel(UIPanelType::Road);
    EXPECT_TRUE(game.shows("电台室"));
    game.screenshot("outpost_radio_hut_signpost");
    game.tap("PanelClickClose");
    game.wait(0.5f);
    game.screenshot("outpost_radio_hut_signpost_by_the_door");
    const Vec3 sign = game.position();
    game.walkTo(RadioHutDoor);
    EXPECT_LT(distanceOnGround(sign, game.position()), 9) << "the sign stands away from the door it names";
}

TEST_F(TheOutpost, HeDrinksAtTheWellStandingBesideIt) {
    constexpr int Well = 5020;
    /// The top and the outer edge of the ring of stones.
    constexpr float RimHeight = 0.68f, RimRadius = 0.8f;
    const MapObjInfo& row = *GameConfig::getMapObjInfo(Well);
    const Vec3 well(row.x, ground, row.z);
    GameData& data = GameData::inst();
    for (float angle = 0; angle < 360; angle += 60) {
        const Vec3 way = turnAbout(Up, angle) * Vec3(0, 0, 1);
        game.walkTo(well + way * 2.5f);
        game.readGuide();
        game.steer(-way, 1);
        data.playerData.thirsty = 20;
        game.use(Well);
        game.waitForPanel(UIPanelType::Well);
        game.tap("btn_drink");
        const Ref<Object> hips = game.player().object().findDeep("hips");
        const Ref<Object> head = game.player().object().findDeep("head");
        ASSERT_TRUE(hips && head);
        float lowest = 10, nearest = 10;
        bool shot = angle != 0;
        game.waitFor("a drink", [&] {
            lowest = std::min(lowest, hips->position().y - ground);
            nearest = std::min(nearest, distanceOnGround(head->position(), well));
            if (!shot && game.player().AnimState() == EPS_RESEARCHDOWN) {
                game.screenshot("outpost_well_drinking");
                shot = true;
            }
            return game.shows("s_welldrink_ok");
        });
        EXPECT_GT(lowest, RimHeight) << "from " << angle << " degrees his hips sank to " << lowest << " m";
        EXPECT_GT(nearest, RimRadius) << "from " << angle << " degrees his head came within " << nearest << " m";
        game.wait(1);
    }
}

// As a newcomer met it at the outpost: he came up the road, through the gate and up the drive to the fire in the yard,
// which saved his game from its button, though no sign of a fire ever hung over it. Its sign hides at the screen's
// edge as every sign does; and once it had hidden there, the fire, loaded anew as he walked on, kept it hidden for
// good. On the way, every frame that shows the fire within a few steps of him shows its sign.
TEST_F(TheOutpost, TheFireInTheYardShowsItsSignAsHeComesUpToIt) {
    constexpr int Fire = 5007;
    game.teleport(at(0.5f, -6));
    game.wait(1);
    game.readGuide();
    game.walkTo(at(0, 0.5f), 0.3f);
    game.readGuide();
    game.use(YardGate);
    game.wait(1);
    int near = 0, unsigned_ = 0;
    const auto watch = [&] {
        const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, Fire);
        if (!point || distanceOnGround(game.position(), point->object().position()) > 3) return;
        ++near;
        if (drawnIconOf(Fire).isEmpty()) ++unsigned_;
    };
    for (const Vec3& to : {at(0, 6), at(-1, 10), at(-3.6f, 12.3f), at(-5, 13.8f), at(-6.5f, 12), at(-5, 10.3f)}) {
        for (float left = 6; left > 0 && distanceOnGround(game.position(), to) > 0.3f; left -= 0.1f)
            game.steer(to - game.position(), 0.1f, watch);
    }
    ASSERT_GT(near, 0) << "he never came near the fire";
    EXPECT_EQ(unsigned_, 0) << "of " << near << " frames by the fire showed no sign over it";
    game.screenshot("outpost_fire_sign");
}

}  // namespace
}  // namespace test
