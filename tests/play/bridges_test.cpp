/*
 * Finds the bridge decks on six maps by their colliders and walks the player over each from both
 * ends, starting at five places around the end. Each crossing has two legs: a steered approach to
 * a point on the deck, then one straight push along its axis. The points of both legs are derived
 * from the deck's measured centre and half sizes, so no bridge's position is written down here.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// A bridge's deck, which runs along its object's z.
struct Deck {
    std::string map;
    Vec3 centre, along, across;
    float halfLength, halfWidth;
};

std::vector<Deck> decksHere(int map) {
    std::vector<Deck> decks;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        const Object& deck = collider->object();
        if (deck.name() != "deck" || !deck.parent() || deck.parent()->name() != "bridge") continue;
        const Bounds box = collider->bounds();
        const Vec3 along = flat(deck.forward()), across = flat(deck.right());
        const Vec3 size = box.max - box.min;
        // Half the box's extent along each direction; abs is needed since a direction may point
        // down a negative axis. A box 2 by 6 m in x and z, with along (0, 0, -1), gives a half
        // length of 3.
        decks.push_back({format("map {0}", map), (box.min + box.max) / 2.0f, along, across,
                         std::abs(glm::dot(size, along)) / 2, std::abs(glm::dot(size, across)) / 2});
    }
    return decks;
}

// A bridge is walked on from its end straight ahead, from the bank beside either rail and from either side of the way
// to it, and off again at its other end, by the stick alone: whoever aims at the bridge's end and then along it gets
// across.
TEST(Bridges, AreWalkedOnFromTheBankOnEitherSideAndAcrossByTheStick) {
    Playtest game = Playtest::newGame({.map = 1});
    int crossed = 0;
    for (const int map : {1, 3, 4, 5, 240, 2}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        for (const Deck& deck : decksHere(map)) {
            for (const float end : {1.0f, -1.0f}) {
                // With the centre at z = 0, along +z, a half length of 3 and end 1, the mouth is
                // at z = 3, onIt at 2 and offIt at -4.5.
                const Vec3 out = deck.along * end, mouth = deck.centre + out * deck.halfLength;
                const Vec3 onIt = mouth - out, offIt = deck.centre - out * (deck.halfLength + 1.5f);
                const float beside = deck.halfWidth + 0.6f;
                const struct {
                    const char* from;
                    Vec3 place;
                } starts[] = {
                    {"ahead", mouth + out * 3.0f},
                    {"left of the way", mouth + out * 2.5f - deck.across * 2.5f},
                    {"right of the way", mouth + out * 2.5f + deck.across * 2.5f},
                    {"the bank left of it", mouth - out * 0.8f - deck.across * beside},
                    {"the bank right of it", mouth - out * 0.8f + deck.across * beside},
                };
                for (const auto& start : starts) {
                    const std::string where = format("{0}, end {1}, from {2}", deck.map, end, start.from);
                    game.teleport(start.place);
                    game.wait(0.3f);
                    // Aims afresh every 0.1 s, for about 4 s at most, so that sliding along a rail
                    // or bank doesn't spoil his course.
                    for (float left = 4; left > 0 && distanceOnGround(game.position(), onIt) > 0.3f; left -= 0.1f)
                        game.steer(onIt - game.position(), 0.1f);
                    const float shortOfIt = distanceOnGround(game.position(), onIt);
                    EXPECT_LT(shortOfIt, 0.3f) << where << ": stopped " << shortOfIt << " m short of the bridge's end";
                    if (start.from == starts[3].from) game.screenshot(format("bridge_{0}_{1}", map, end));
                    const PlayerControl& player = game.player();
                    // The direction is fixed, parallel to the deck, wherever within 0.3 m of onIt
                    // he stopped. The time covers 2 m more than the way to offIt, and a second
                    // besides.
                    game.steer(offIt - onIt, (2 * deck.halfLength + 2.5f) / (player.speed * player.lowSpeed) + 1);
                    // Signed distance past the far end: 1.5 at offIt, negative while he is still
                    // on the deck.
                    const float off = glm::dot(game.position() - deck.centre, -out) - deck.halfLength;
                    EXPECT_GT(off, 0.5f) << where << ": stopped " << -off << " m short of the far end";
                    if (off > 0.5f) ++crossed;
                }
            }
        }
    }
    // Without a deck the loops would check nothing and the test would pass.
    EXPECT_GT(crossed, 0) << "no bridge was found";
}

}  // namespace
}  // namespace test
