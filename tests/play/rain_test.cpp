#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "foundation/game_message.h"
#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

/// A roofed room, by its floor's rectangle, and a bed or a cupboard in it to walk to.
struct Room {
    const char* name;
    int map, spot;
    Vec2 min, max;
};

/// Where the quads that the weather draws are seen on the floor at that height, from the main camera.
std::vector<Vec3> rainSeenOnTheFloor(float floor) {
    std::vector<Vec3> seen;
    const Object& eye = Camera::main()->object();
    for (EffectRenderer* effect : EffectRenderer::live()) {
        const auto* weather = dynamic_cast<ParticleSystem*>(effect);
        if (!weather || weather->shelters == 0) continue;
        std::vector<EffectVertex> corners;
        weather->buildQuads(eye, corners);
        for (std::size_t quad = 0; quad + 3 < corners.size(); quad += 4) {
            const Vec3 middle = (corners[quad].position + corners[quad + 1].position + corners[quad + 2].position +
                                 corners[quad + 3].position) /
                                4.0f;
            const Vec3 sight = middle - eye.position();
            seen.push_back(middle.y > floor ? middle + sight * ((floor - middle.y) / sight.y) : middle);
        }
    }
    return seen;
}

// In a downpour he goes into a roofed room, whose roof is cut away to show it: the rain that falls outside the room is
// still drawn, but none of it is seen falling on the floor of the room.
TEST(Rain, IsNotSeenFallingInTheRoomHeStandsIn) {
    const Room rooms[] = {
        {"the clinic", 4, 4002, {-39.7f, 7.8f}, {-28.3f, 15.2f}},
        {"the cottage east of the clinic", 4, 4095, {-24.3f, 8.7f}, {-16.7f, 14.3f}},
        {"the barracks", 5, 5029, {-17.7f, 15.3f}, {-8.3f, 20.7f}},
    };
    Playtest game = Playtest::newGame({.map = 4, .people = false});
    GameData& data = GameData::inst();
    for (const Room& room : rooms) {
        if (room.map != data.playerData.map) game.travelTo(room.map);
        game.clearCreatures();
        game.walkTo(room.spot);
        data.playerData.m_weather = enumWeatherType::heavyrain;
        data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
        GameMessage::inst().dispatchEvent(GameMessage::EventWeatherChanged);
        game.wait(1.5f);
        const std::vector<Vec3> seen = rainSeenOnTheFloor(game.position().y);
        const auto inRoom = std::ranges::count_if(seen, [&](Vec3 at) {
            return at.x > room.min.x && at.x < room.max.x && at.z > room.min.y && at.z < room.max.y;
        });
        EXPECT_GT(seen.size(), 100u) << room.name << ": it rains round the room";
        EXPECT_EQ(inRoom, 0) << room.name << ", of " << seen.size() << " drops drawn";
        game.screenshot(format("rain_in_{0}", room.map));
    }
}

}  // namespace
}  // namespace test
