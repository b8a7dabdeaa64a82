#include <gtest/gtest.h>

#include "support/app/door_walk.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/map/door_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Barracks = 5028, RadioHut = 5005;

// As a newcomer met it at the outpost: just out of the barracks, standing outside beside its open door, he held w to
// walk up the screen along the wall, and was led back in through the doorway to the bed. Once he has come out through
// an open door, a push that slants into the wall beside it and away from its opening, so that along the wall it takes
// him away from the door, is no push back through it: he slides along the wall past it, inside or out, by the keys or
// the stick.
TEST(WallsAndDoorways, APushAlongTheWallAwayFromAnOpenDoorLeadsHimNotThroughIt) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    for (const int id : {Barracks, RadioHut}) {
        SCOPED_TRACE(id);
        const Ref<DoorControl> door = openFrom(game, id, -1.0f);
        ASSERT_TRUE(door->isOpened());
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 across = normalized(flat(frame.right()));
        int tried = 0;
        // Outside and inside, on either hand of the opening.
        for (const Vec2& where : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
            const Vec3 out = -in * where.x;
            const float side = where.x, hand = where.y;
            // Slanting 45 degrees into the wall and away from the door, as "up" on the screen meets a wall.
            const Vec3 push = normalized(-out + across * hand);
            for (const float aside : {1.0f, 1.3f, 1.6f}) {
                for (const float off : {0.5f, 1.0f}) {
                    for (const bool byKeys : {true, false}) {
                        game.teleport(middle - out * 1.0f);
                        game.wait(0.3f);
                        game.steerUntil(
                            out, [&] { return glm::dot(game.position() - middle, out) > 0.8f; }, 4);
                        game.teleport(middle + out * off + across * (hand * aside));
                        game.wait(0.3f);
                        if (byKeys &&
                            glm::dot(PlayerControl::getFixJoyDir(glm::normalize(keysToward(push))), push) < 0.95f)
                            continue;
                        ++tried;
                        const Vec3 from = frame.toLocal(game.position());
                        walkToward(game, push, 1.5f, byKeys);
                        const Vec3 at = frame.toLocal(game.position());
                        EXPECT_GT(glm::dot(game.position() - middle, out), 0.2f)
                            << "from " << (side > 0 ? "outside" : "inside") << " at " << from.x << ", " << from.z
                            << ", pushing along the wall away from the door by the " << (byKeys ? "keys" : "stick")
                            << ", led through to " << at.x << ", " << at.z;
                    }
                }
            }
        }
        EXPECT_GE(tried, 24);
    }
}

// As a newcomer met it at the outpost by night: he walked out of the barracks, whose door he had opened from inside,
// and coming back a minute later, its leaf swung out toward him, the keys w and a into the house slid him along the
// wall or held him in its frame, four tries over five seconds. Opened from inside and left by its opening, each door
// takes him back in from wherever outside its button shows, against the wall or a step off it, by the keys or the
// stick pointing into the house.
TEST(WallsAndDoorways, OpenedFromInsideLetHimBackInFromWhereverOutsideTheirButtonShows) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    for (const int id : {Barracks, RadioHut}) {
        SCOPED_TRACE(id);
        const Ref<DoorControl> door = openFrom(game, id, 1.0f);
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 across = normalized(flat(frame.right()));
        ASSERT_TRUE(door->isOpened());
        walkToward(game, -in, 2.5f, true);
        ASSERT_LT(glm::dot(game.position() - middle, in), -0.6f) << "not out of the opening";
        int tried = 0;
        for (const float hand : {1.0f, -1.0f}) {
            for (const float aside : {0.0f, 0.6f, 1.0f, 1.3f, 1.6f}) {
                for (const float off : {0.45f, 1.0f}) {
                    for (const bool byKeys : {true, false}) {
                        game.teleport(middle - in * off + across * (hand * aside));
                        game.wait(0.3f);
                        if (!buttonShows(id)) continue;
                        ++tried;
                        const Vec3 from = frame.toLocal(game.position());
                        walkToward(game, in, 2.5f, byKeys);
                        const Vec3 at = frame.toLocal(game.position());
                        EXPECT_GT(glm::dot(game.position() - middle, in), 0.5f)
                            << "from outside at " << from.x << ", " << from.z << ", pushing in by the "
                            << (byKeys ? "keys" : "stick") << "; stopped at " << at.x << ", " << at.z;
                    }
                }
            }
        }
        EXPECT_GE(tried, 24);
    }
}

}  // namespace
}  // namespace test
