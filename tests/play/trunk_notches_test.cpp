#include <gtest/gtest.h>

#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"

namespace test {
namespace {

using namespace game;

// Scattered trunks stood 0.03 to 0.16 m off the end of the farm's washing line, a stump in the woods and a crag there:
// less than half his width, so that he could not step between, yet the round trunk stood out of the other's side, and
// walking along that side he met the trunk's far half, which pressed him back into the other: a notch, held with the
// stick straight along, where the way round looked open. Along the side of each, either way, straight or leaning into
// it, by the stick or the keys, he walks on past where the trunk stood.
TEST(TrunkNotches, HoldNobodyWhoWalksAlongWhatTheyStoodBeside) {
    const struct {
        const char* name;
        int map;
        Vec2 side, trunk;  ///< the nearest point of the thing beside it, and the trunk's middle
    } places[] = {
        {"the farm's washing line", 2, {-14.34f, 6.48f}, {-14.66f, 6.43f}},
        {"the washing line's post", 2, {-14.47f, 6.68f}, {-14.66f, 6.43f}},
        {"the stump west of the woods' lodge", 3, {-26.11f, 11.27f}, {-26.68f, 11.80f}},
        {"the crag in the woods' west", 3, {-15.98f, 30.03f}, {-15.86f, 30.16f}},
    };
    constexpr float Before = 2.5f, Past = 3.5f;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        if (place.map != GameData::inst().playerData.map) game.travelTo(place.map);
        game.clearCreatures();
        const float ground = game.position().y;
        const Vec3 side(place.side.x, ground, place.side.y), trunk(place.trunk.x, ground, place.trunk.y);
        const Vec3 out = normalized(flat(trunk - side)), across = glm::cross(Up, out);
        game.teleport(side + across * Before);
        game.wait(1);
        game.readGuide();
        for (const float way : {1.0f, -1.0f}) {
            const Vec3 along = across * way, start = side + out * 0.32f - along * Before;
            for (const float lean : {0.0f, 15.0f, 30.0f}) {
                const Vec3 push = normalized(along * std::cos(glm::radians(lean)) - out * std::sin(glm::radians(lean)));
                for (const bool byKeys : {false, true}) {
                    game.teleport(start);
                    game.wait(0.2f);
                    ASSERT_LT(distanceOnGround(game.position(), start), 0.2f) << "no room to start from";
                    byKeys ? holdKeys(keysToward(push), 3) : game.steer(push, 3);
                    EXPECT_GT(glm::dot(game.position() - start, along), Past)
                        << "walking " << (way > 0 ? "one way" : "the other") << ", leaning " << lean
                        << " degrees, by the " << (byKeys ? "keys" : "stick") << ": held at (" << game.position().x
                        << ", " << game.position().z << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace test
