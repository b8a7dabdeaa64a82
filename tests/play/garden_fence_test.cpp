#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Town = 4;

// As a newcomer met it at the gap in the garden fence north of the town's lanes, on the way round the police
// station's brute: walking on by the keys from beside the fence's end post, where his body already reached past it,
// he stood held against the rail's end; once through, the washing line just behind the gap held him again. From
// anywhere before each gap of the town's garden fences that his body reaches into, either way through, the diagonal
// keys that point straight through take him through and on beyond it.
TEST(GardenFenceGaps, TakeHimThroughByTheKeysFromAnywhereHisBodyReachesInto) {
    constexpr float Before = 1.2f, OnBeyond = 3, Step = 0.1f;
    const struct {
        float x, z;  ///< the middle of the gap, in a fence that runs along x
        float half;
    } gaps[] = {{21, 48, 2}, {-25, 48, 2}, {28, 24, 2}, {-32, 24, 2}};
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.travelTo(Town);
    game.skipToHour(10);
    game.readGuide();
    const float reach = game.player().object().get<CharacterController>()->radius() - 0.01f;
    std::vector<std::string> held;
    for (const auto& gap : gaps) {
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 through{0, 0, -side};
            const Vec2 keys = keysToward(through);
            for (float x = gap.x - gap.half - reach; x <= gap.x + gap.half + reach; x += Step) {
                game.clearCreatures();
                PlayerData& player = GameData::inst().playerData;
                player.hp = GameData::inst().getMaxHP();
                player.hunger = player.thirsty = player.strength = 100;
                game.teleport({x, game.position().y, gap.z + side * Before});
                game.wait(0.2f);
                holdKeys(keys, 2.5f);
                const Vec3 at = game.position();
                if (side * (at.z - gap.z) > -OnBeyond) {
                    held.push_back(
                        format("gap at ({0}, {1}) from the {2} at x {3:0.00}: stopped at ({4:0.00}, {5:0.00})", gap.x,
                               gap.z, side > 0 ? "north" : "south", x, at.x, at.z));
                }
            }
        }
    }
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

}  // namespace
}  // namespace test
