#include <gtest/gtest.h>

#include "support/app/door_walk.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/map/door_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Barracks = 5028, RadioHut = 5005;

/// Whether an open leaf stands on this side of the wall by that hand, between him against the wall and the opening:
/// from there a push through the wall goes square into the wall, and the way out runs round the leaf's free end.
bool behindALeaf(const Object& frame, Vec3 out, float hand) {
    for (const char* name : {"hinge_left", "hinge_right"}) {
        const Ref<Object> leaf = frame.find(name);
        if (!leaf) continue;
        const Vec3 hinge = flat(leaf->position() - frame.position());
        if (glm::dot(normalized(flat(leaf->right())), -out) > 0.5f && glm::dot(hinge, frame.right()) * hand > 0)
            return true;
    }
    return false;
}

// As newcomers met them at the outpost: leaving the barracks, its door opened as he came in, the keys s and d, straight
// out through it on the screen, held him against the wall beside its post for three seconds; and at the radio hut,
// standing against the wall beside its open door with its button on the screen, w and a pushed him into the wall. From
// wherever against the wall on either side of each door its button shows, inside and outside, the keys or the stick
// that point through the open door take him through.
TEST(OutpostDoors, LetHimThroughFromWhereverAgainstTheWallTheirButtonShows) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    for (const int id : {Barracks, RadioHut}) {
        SCOPED_TRACE(id);
        const Ref<DoorControl> door = openFrom(game, id, -1.0f);
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 across = normalized(flat(frame.right()));
        ASSERT_TRUE(door->isOpened());
        int tried = 0;
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 out = -in * side;
            for (const float hand : {1.0f, -1.0f}) {
                for (const float aside : {1.3f, 1.45f, 1.55f, 1.65f, 1.75f}) {
                    for (const bool byKeys : {true, false}) {
                        game.teleport(middle - out * 0.8f + across * (hand * aside));
                        game.steer(out, 0.4f);  // against the wall
                        if (!buttonShows(id) || behindALeaf(frame, out, hand)) continue;
                        ++tried;
                        const Vec3 against = frame.toLocal(game.position());
                        byKeys ? holdKeys(keysToward(out), 2) : game.steer(out, 2);
                        const Vec3 at = frame.toLocal(game.position());
                        EXPECT_GT(glm::dot(game.position() - middle, out), 0.6f)
                            << "held " << (side > 0 ? "inside" : "outside") << " against the wall at " << against.x
                            << ", " << against.z << ", pushing through by the " << (byKeys ? "keys" : "stick")
                            << "; stopped at " << at.x << ", " << at.z;
                    }
                }
            }
        }
        EXPECT_GE(tried, 24);
    }
}

}  // namespace
}  // namespace test
