#include <gtest/gtest.h>

#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"

namespace test {
namespace {

using namespace game;

// In the town a newcomer went north round the shop and east into the way between its back wall and the end of the
// cottage north of it, along the cottage's wall: under a tree's crown he stood held, the keys up and to the right for
// 2 s, where its trunk stood 0.06 m off the cottage's wall and the two made a notch that he slid into from either
// side of the trunk. Along the way, near either wall, by the keys or the stick, he comes out at its far end.
TEST(BehindTheShop, TheWayBetweenItAndTheCottageLeadsThrough) {
    constexpr int Town = 4;
    constexpr float FromX = 9, ToX = 12.5f, Walk = 3;
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Town);
    const float ground = game.position().y;
    std::vector<std::string> held;
    // From against the shop's back wall to against the cottage's end.
    for (const float z : {15.95f, 16.5f, 16.9f, 17.0f, 17.07f}) {
        for (const bool byKeys : {true, false}) {
            game.clearCreatures();
            game.teleport({FromX, ground, z});
            game.wait(0.3f);
            const Vec3 east(1, 0, 0);
            if (byKeys)
                holdKeys(keysToward(east), Walk);
            else
                game.steer(east, Walk);
            if (game.position().x < ToX)
                held.push_back(format("from z {0:0.00} by the {1}: held at ({2:0.00}, {3:0.00})", z,
                                      byKeys ? "keys" : "stick", game.position().x, game.position().z));
        }
    }
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

}  // namespace
}  // namespace test
