/*
 * Walks a player up to configured doors and works them through the game's own buttons. The
 * configured row tells where a door is, and the live object found by the same id tells how it
 * faces and whether it is open. Teleports are followed by waiting or steering, because reach and
 * door movement need game time to catch up. Guides are read away before a button is used.
 */
#include "support/app/door_walk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/game_config.h"
#include "support/ui_driver.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {

using namespace game;

void expectOpenedByItsButtonAndLeftOpen(Playtest& game, int id) {
    SCOPED_TRACE(id);
    const auto inReach = [id] {
        return std::ranges::any_of(OperationIconControl::enterList, [id](auto point) { return point->id == id; });
    };
    const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
    const Vec3 threshold{row.x, row.y, row.z};
    const Ref<DoorControl> door = findLive(OperationIconControl::mInstances, id)->object().get<DoorControl>();
    const Vec3 in = normalized(flat(door->object().forward()));
    game.teleport(threshold - in * 3.0f);
    // Walks in steps of 0.1 and stops as soon as the door has him in reach, so he does not push on
    // against it; after 3 in all he gives up and the check below fails.
    for (float left = 3; left > 0 && !inReach(); left -= 0.1f) game.steer(in, 0.1f);
    game.readGuide();
    ASSERT_TRUE(inReach() && isShown("btn_opbtn0")) << "no button";
    EXPECT_FALSE(door->isOpened()) << "it opened by itself";
    game.tap("btn_opbtn0");
    game.wait(0.5f);
    EXPECT_TRUE(door->isOpened()) << "his tap did not open it";
    game.steer(in, 1.5f);
    EXPECT_GT(glm::dot(game.position() - threshold, in), 0.7f) << "he is not in";
    // He walks out for longer than he walked in, 2.5 against 1.5, so that he is clear of the door
    // while it is given time to shut.
    game.steer(-in, 2.5f);
    game.wait(3);
    EXPECT_TRUE(door->isOpened()) << "it shut by itself behind him";
}

Ref<DoorControl> standBefore(Playtest& game, int id) {
    const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
    if (row.mapsrc != GameData::inst().playerData.map) game.travelTo(row.mapsrc);
    game.clearCreatures();
    const float yaw = glm::radians(row.ry);
    // The row's angle gives the door's forward: at 90 degrees it is (1, 0, 0), so he stands 3 m
    // toward negative x. The live door is looked up only after the journey, since it belongs to
    // the map he is then on.
    game.teleport(Vec3(row.x, row.y, row.z) - Vec3(std::sin(yaw), 0, std::cos(yaw)) * 3.0f);
    game.wait(1);
    game.readGuide();
    return findLive(OperationIconControl::mInstances, id)->object().get<DoorControl>();
}

Ref<DoorControl> openFrom(Playtest& game, int id, float from) {
    const Ref<DoorControl> door = standBefore(game, id);
    game.teleport(door->object().position() + normalized(flat(door->object().forward())) * from);
    game.wait(2);
    game.readGuide();
    game.use(id);
    game.wait(1.5f);
    game.readGuide();
    return door;
}

bool buttonShows(int id) {
    return std::ranges::any_of(OperationIconControl::enterList,
                               [id](Ref<OperationIconControl> point) { return point && point->id == id; });
}

std::string walkIntoTheCornerBehindItsLeaf(Playtest& game, const DoorControl& door, int id, float along,
                                           const char* leafName) {
    const Object& frame = door.object();
    const Vec3 in = normalized(flat(frame.forward()));
    // `wall` points from the middle of the opening past the hinge, so adding it leads away from
    // the opening.
    const Vec3 hinge = frame.find(leafName)->position(), wall = normalized(flat(hinge - frame.position()));
    // Its leaves swing away from him: opened from before it, they stand inside.
    game.teleport(frame.position() - in * 1.0f);
    game.wait(0.3f);
    // A door already open may have its leaves on the other side, so it is shut first and opened
    // again from here.
    if (door.isOpened()) {
        game.use(id);
        game.wait(1.5f);
    }
    game.use(id);
    game.wait(1.5f);
    EXPECT_TRUE(door.isOpened());
    // Walking toward the opening from there, he is led round the leaf, not into the corner.
    constexpr float ClearOfBoth = 0.55f;
    // With `along` at 0.2 he still starts 0.55 m in, and as far past the hinge.
    game.teleport(hinge + wall * ClearOfBoth + in * std::max(along, ClearOfBoth));
    game.wait(0.5f);
    const Vec3 at = frame.toLocal(game.position());
    const std::string where = format("{0} m beside the middle of the opening and {1} m in", at.x, at.z);
    // By now the game has had half a second to push him out; he must still be on the wall's side
    // of the hinge.
    EXPECT_GT(glm::dot(game.position() - hinge, wall), 0) << "not behind the leaf, " << where;
    return where;
}

}  // namespace test
