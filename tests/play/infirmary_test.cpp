#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// In the camp's infirmary a newcomer walked onto the stretcher by the wall and stood on its mattress, looking for the
// button to sleep that the lodge's bed has. It is scenery: walked at from every side, it stops him at its edge.
TEST(Infirmary, TheStretcherIsNoBedToStandOn) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.clearCreatures();
    game.wait(2);
    const Ref<Object> room = Scenes::findObject("infirmary");
    const Ref<Object> stretcher = Scenes::findObject("stretcher");
    ASSERT_TRUE(room && stretcher);
    const auto inTheRoom = [&](Vec3 point) {
        const Vec3 at = room->toLocal(point);
        return std::abs(at.x) < 2.5f && std::abs(at.z) < 2.5f;
    };
    const auto onIt = [&] {
        const Vec3 at = stretcher->toLocal(game.position());
        return std::abs(at.x) < 0.35f && std::abs(at.z) < 0.9f;
    };
    std::string stood;
    for (float degrees = 0; degrees < 360; degrees += 45) {
        const Vec3 side(std::cos(glm::radians(degrees)), 0, std::sin(glm::radians(degrees)));
        const Vec3 from = stretcher->position() + side * 1.6f;
        if (!inTheRoom(from)) continue;
        game.teleport(from);
        game.wait(0.3f);
        bool reached = false;
        game.steer(-side, 2, [&] { reached = reached || onIt(); });
        if (reached) stood += format("\nfrom {0}°, walking in from ({1:0.00}, {2:0.00})", degrees, from.x, from.z);
    }
    game.screenshot("infirmary");
    EXPECT_TRUE(stood.empty()) << "he stood on the stretcher" << stood;
}

}  // namespace
}  // namespace test
