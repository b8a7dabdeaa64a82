#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "engine/physics/collider.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// The keys of the four ways and their diagonals.
std::vector<Vec2> eightKeys() {
    std::vector<Vec2> keys;
    for (int k = 0; k < 8; ++k) {
        const float angle = glm::radians(45.f * k);
        keys.emplace_back(std::round(std::sin(angle)), std::round(std::cos(angle)));
    }
    return keys;
}

/// Where the groups of drums of the map stand.
std::vector<Vec3> drumsOfTheMap(float ground) {
    std::vector<Vec3> groups;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        if (!collider->isLive() || collider->object().name() != "drums") continue;
        const Vec3 at = flat(collider->object().position()) + Up * ground;
        if (std::ranges::find(groups, at) == groups.end()) groups.push_back(at);
    }
    return groups;
}

// On the outpost's road, among the wrecked trucks, a newcomer walked at the drums that stand there in threes and stood
// still against them, 2 to 3 s a time, with no sliding off them that he could feel. Three drums stand close, and who
// walked at the middle of a group came to rest in the slot between two of them, where every push but one straight
// out held him. From all round each group in the camp and at the outpost, having walked at its middle by the stick,
// pushed on by the keys at a slant to it, he slides off it and on.
TEST(Drums, WhoWalksAtThemAndPushesOnAtASlantSlidesOff) {
    constexpr float Start = 2, Walk = 0.8f, Push = 1.2f, SlidesOn = 0.2f, StraightAtThem = 0.9f;
    constexpr int Sides = 24;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    std::vector<std::string> held;
    int walks = 0;
    for (const int map : {1, 5}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.wait(3);
        game.readGuide();
        const float ground = game.position().y;
        for (const Vec3& drums : drumsOfTheMap(ground)) {
            for (int side = 0; side < Sides; ++side) {
                game.clearCreatures();
                const Vec3 out = turnAbout(Up, 360.f / Sides * side) * Forward;
                for (const Vec2& keys : eightKeys()) {
                    const Vec3 way = PlayerControl::getFixJoyDir(glm::normalize(keys));
                    if (glm::dot(way, out) > -0.2f) continue;
                    game.teleport(drums + out * Start);
                    game.wait(0.2f);
                    game.readGuide();
                    game.steer(-out, Walk);
                    const Vec3 at = game.position();
                    if (glm::dot(way, normalized(flat(drums - at))) > StraightAtThem) continue;
                    holdKeys(keys, Push);
                    ++walks;
                    if (const float moved = distanceOnGround(game.position(), at); moved < SlidesOn)
                        held.push_back(
                            format("map {0}, drums at ({1:0.0}, {2:0.0}), held at ({3:0.00}, {4:0.00}) by "
                                   "the keys ({5}, {6}): {7:0.00} m",
                                   map, drums.x, drums.z, at.x, at.z, keys.x, keys.y, moved));
                }
            }
        }
    }
    ASSERT_GT(walks, 300);
    EXPECT_TRUE(held.empty()) << held.size() << " of " << walks << " walks held:\n"
                              << fmt::format("{}", fmt::join(held, "\n"));
}

}  // namespace
}  // namespace test
