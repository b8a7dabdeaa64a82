#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "support/app/playtest.h"
#include "world/creatures/pet_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Goat = 302;
/// The faces of a fire's ring of stones, from its middle.
constexpr float Ring = 0.75f;

/// How near the pet's body, all that keeps him off it, comes to a point on the ground.
float nearestOfItsBody(const PetControl& pet, Vec3 point) {
    float nearest = 1e9f;
    for (const Ref<Collider> part : pet.object().getAllInChildren<Collider>()) {
        if (part->isTrigger()) continue;
        const Volume shape = part->volume();
        const Vec3 local = glm::transpose(shape.axes) * (point - shape.center);
        const Vec3 inside = shape.center + shape.axes * glm::clamp(local, -shape.half, shape.half);
        nearest = std::min(nearest, glm::length(flat(inside - point)) - shape.radius);
    }
    return nearest;
}

// A newcomer at the outpost's fire found his goat standing on its stones, in the flames, after a game was continued
// there and again after he came up to it: it came to rest where its feet stood clear of the ring, with its head and
// rump over the stones. Come up behind him as he walks up to a fire from any way and stands there, and put by him when
// a game saved there is continued, it stands with all of its body clear of the ring.
TEST(PetsByTheFire, StandClearOfItsRing) {
    constexpr float From = 5, Walk = 3, Rest = 4;
    const int fires[] = {5007, 1001};  // the outpost's, then the camp's
    Playtest game = Playtest::newGame({.map = 1});
    GameData::inst().addPet(Goat, 0);
    game.wait(0.5f);
    std::vector<std::string> inTheRing;
    for (const int fire : fires) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(fire);
        for (float from = 0; from < 360; from += 45) {
            const Vec3 way = game.standOff(fire, from, From);
            const Vec3 centre(row.x, game.position().y, row.z);
            game.wait(1);
            game.steer(-way, Walk);
            game.wait(Rest);
            const auto check = [&](const char* when) {
                const float body = nearestOfItsBody(*PetControl::pets.at(0), centre);
                if (body < Ring)
                    inTheRing.push_back(format("row {0}, he came from {1}°, {2}: its body {3:0.00} m from the middle",
                                               fire, from, when, body));
            };
            check("and stood");
            game.saveAndContinue();
            game.clearCreatures();
            game.readGuide();
            game.wait(1);
            check("saved there, and the game continued");
        }
    }
    std::string listed;
    for (const std::string& one : inTheRing) listed += "\n" + one;
    EXPECT_TRUE(inTheRing.empty()) << listed;
}

}  // namespace
}  // namespace test
