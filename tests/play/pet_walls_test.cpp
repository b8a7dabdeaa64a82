#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "support/app/playtest.h"
#include "world/creatures/pet_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Goat = 302, Outpost = 5;

/// The wall that the pet's body stands in, a little within what keeps him off it, or nothing.
std::string wallThatHolds(const PetControl& pet) {
    constexpr float Within = 0.08f;
    Volume body = pet.object().find("bulk")->get<BoxCollider>()->volume();
    body.half -= Vec3(Within);
    std::array<Ref<Collider>, 1> found;
    const auto walls = Physics::overlapAll(body, found, Layers::bit(GameConfig::Layer_wall), Triggers::Ignore);
    if (walls.empty()) return "";
    const Object& wall = walls.front()->object();
    return wall.parent() ? wall.parent()->name() + "/" + wall.name() : wall.name();
}

struct PetByWalls : testing::Test {
    PetByWalls() {
        game.travelTo(Outpost);
        game.clearCreatures();
        GameData::inst().addPet(Goat, 0);
        game.wait(0.5f);
    }
    static PetControl& goat() { return *PetControl::pets.at(0); }

    /// Notes where the goat first stood in a wall while it followed him since `from`.
    void watch(const std::string& from, int& frames) {
        const std::string wall = wallThatHolds(goat());
        if (wall.empty() || frames++ > 0) return;
        const Vec3 at = goat().object().position();
        held += format("\n{0}: in {1} at ({2:0.00}, {3:0.00})", from, wall, at.x, at.z);
    }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
    std::string held;
};

// A newcomer's goat stood with its body in the wall of the outpost's radio room while he was inside, and on the line
// of the compound's west wall as it followed him along it: its capsule kept clear, but its head or its rump, swung
// round as it turned or walked in at a slant, went in. Following him from all round the room to all of it, and along
// the wall, nothing of it stands in a wall.
TEST_F(PetByWalls, FollowingHimKeepsItsBodyOutOfThem) {
    const Vec3 room(-9, game.position().y, 32);
    const Vec2 outside[] = {{-16.5f, 32}, {-1.5f, 32}, {-9, 37.8f}, {-9, 26.5f}, {-16, 37}, {-2, 37}, {-12, 37.8f}};
    const Vec3 inside[] = {room, room + Vec3(-3, 0, 2), room + Vec3(3, 0, 2), room + Vec3(-3, 0, -2)};
    for (const Vec2& start : outside) {
        for (const Vec3& him : inside) {
            game.teleport(him);
            goat().object().setPosition({start.x, room.y, start.y});
            game.wait(0.2f);
            int frames = 0;
            const std::string from =
                format("from ({0:0.0}, {1:0.0}) to him at ({2:0.0}, {3:0.0})", start.x, start.y, him.x, him.z);
            for (float waited = 0; waited < 6; waited += 0.05f) {
                game.wait(0.05f);
                watch(from, frames);
            }
        }
    }

    // Along the inside of the west wall and back, by the stick.
    game.teleport({-20.6f, room.y, 8});
    goat().object().setPosition({-19.5f, room.y, 6.5f});
    game.wait(0.5f);
    int frames = 0;
    game.steer(Forward, 12, [&] { watch("along the west wall", frames); });
    game.steer(-Forward, 12, [&] { watch("back along the west wall", frames); });
    EXPECT_TRUE(held.empty()) << held;
}

}  // namespace
}  // namespace test
