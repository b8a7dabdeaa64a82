#include <gmock/gmock.h>

#include <algorithm>

#include "core/config/game_config.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

/// How much of the floor of the house is drawn: what its holder draws under him.
float floorOpacity(const Object& house) {
    const Ref<MeshRenderer> floor = house.get<MeshRenderer>();
    return floor && floor->isEnabled() ? floor->color().a : 0.0f;
}

// As a newcomer met them in the town: going out of the clinic by its street door and of the police post by its side
// door, he read the room he stood in as the street. The floor of a house is what tells in from out once its roof and
// upper walls are gone, and it stays drawn whole while he walks through a doorway whose posts hide him, in and out;
// it faded with them, and the room showed the ground under it, as the street does.
TEST(InAndOut, AHousesFloorStaysDrawnWhileHeWalksThroughItsDoorway) {
    constexpr float Whole = 0.99f, Walk = 1.6f;
    const struct {
        int door;
        const char* house;
    } doorways[] = {{4001, "clinic"}, {4108, "clinic"}, {4003, "police"}, {4110, "police"}};
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.travelTo(4);
    for (const auto& [id, name] : doorways) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        const Vec3 threshold{row.x, game.position().y, row.z};
        game.clearCreatures();
        game.teleport(threshold);
        game.wait(0.5f);
        const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, id);
        ASSERT_TRUE(point) << id;
        const Vec3 in = normalized(flat(point->object().forward()));
        game.teleport(threshold - in * 2.0f);
        game.wait(0.5f);
        game.readGuide();
        game.use(id);
        game.wait(1);
        ASSERT_TRUE(point->object().getInParents<DoorControl>()->isOpened()) << id;
        const Ref<Object> house = Scenes::findObject(name);
        ASSERT_TRUE(house) << name;
        float least = 1;
        const auto look = [&] { least = std::min(least, floorOpacity(*house)); };
        game.teleport(threshold - in * 1.2f);
        game.wait(0.5f);
        game.steer(in, Walk, look);
        EXPECT_GT(glm::dot(game.position() - threshold, in), 0.7f) << id << ": not in";
        game.steer(-in, Walk, look);
        EXPECT_LT(glm::dot(game.position() - threshold, in), -0.7f) << id << ": not out";
        EXPECT_GT(least, Whole) << id << ", " << name;
    }
    game.screenshot("floor_in_the_doorway");
}

}  // namespace
}  // namespace test
