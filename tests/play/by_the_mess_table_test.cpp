#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// By the camp's mess table a newcomer stood at a pile of fallen branches, held the keys to the right and up the screen
// for 1 s, then up the screen for 3 s, and barely moved: the pile lay 0.3 m off the table's end, narrower than he is,
// and its low body, which he cannot step over, and the table held him in the notch between them. From all round each
// pile by the table, by the keys or the stick, those pushes take him on past the table.
TEST(ByTheMessTable, TheFallenBranchesBesideItLeaveHimRoomToGoOn) {
    constexpr float Near = 2.5f, Round = 0.5f, GoesOn = 2;
    const Vec2 first(1, 1), then(0, 1);
    Playtest game = Playtest::newGame({.map = 1});
    game.wait(2);
    const Ref<Object> table = Scenes::findObject("mess");
    ASSERT_TRUE(table);
    std::vector<Vec3> piles;
    for (const Ref<Collider> part : Scenes::findComponents<Collider>()) {
        if (part->isLive() && !part->isTrigger() && part->object().name() == "mon405" &&
            distanceOnGround(part->object().position(), table->position()) < Near)
            piles.push_back(part->object().position());
    }
    ASSERT_FALSE(piles.empty()) << "fallen branches by the table";
    std::vector<std::string> held;
    for (const Vec3& pile : piles) {
        for (float degrees = 0; degrees < 360; degrees += 30) {
            for (const bool byKeys : {true, false}) {
                const Vec3 from =
                    pile + Vec3(std::cos(glm::radians(degrees)), 0, std::sin(glm::radians(degrees))) * Round;
                game.teleport(from);
                game.wait(0.3f);
                const auto push = [&](Vec2 keys, float seconds) {
                    if (byKeys)
                        holdKeys(keys, seconds);
                    else
                        game.steer(PlayerControl::getFixJoyDir(glm::normalize(keys)), seconds);
                };
                push(first, 1);
                const Vec3 at = game.position();
                push(then, 3);
                const float moved = distanceOnGround(game.position(), at);
                if (moved < GoesOn)
                    held.push_back(
                        format("from {0}° round the pile at ({1:0.00}, {2:0.00}) by the {3}: held at "
                               "({4:0.00}, {5:0.00}), moved {6:0.00} m",
                               degrees, pile.x, pile.z, byKeys ? "keys" : "stick", at.x, at.z, moved));
            }
        }
    }
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

}  // namespace
}  // namespace test
