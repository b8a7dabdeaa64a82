#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "support/app/playtest.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// A walled place of a map, and a free spot in it to walk back to.
struct Enclosure {
    const char* name;
    int map;
    Vec2 min, max, home;
};

void PrintTo(const Enclosure& place, std::ostream* out) { *out << place.name; }

/// Whether a standing player would fit there without touching anything.
bool fits(Vec3 feet) {
    const Volume body = Volume::box(feet + Vec3(0, 1, 0), {0.33f, 0.9f, 0.33f}, {});
    return !Physics::overlapsAny(body, ~Layers::mask({"player"}), Triggers::Ignore);
}

// He pushes the stick into every nook of a walled place, into the walls, the corners and the gaps beside what stands
// there, and then steers back to its middle: whatever let his body in lets it out again. A gap narrower than he is
// keeps him out altogether.
const Enclosure Places[] = {
    {"the ruin by the camp", 1, {32.4f, -45.5f}, {39.7f, -40.4f}, {36, -43.5f}},
    {"the town's clinic", 4, {-39.8f, 7.7f}, {-28.2f, 15.3f}, {-34, 11.5f}},
    {"the town's north exit, beside its posts and the barrier's ends", 4, {-5, 56}, {5, 60.5f}, {0, 55}},
};

class WalledPlace : public testing::TestWithParam<Enclosure> {};

// Each walled place is a test of its own, so that the pushes into the nooks of one take no longer than a test may.
TEST_P(WalledPlace, LetsOutWhomeverItLetIn) {
    const Enclosure& place = GetParam();
    constexpr float Outside = 1;
    // Without people: steered straight at the clinic's doctor from behind, he stops at her back, as at anyone's.
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    std::vector<std::string> traps;
    if (place.map != GameData::inst().playerData.map) game.travelTo(place.map);
    const float ground = game.position().y;
    const Vec3 home(place.home.x, ground, place.home.y);
    game.teleport(home);
    game.wait(1);  // for its objects to load
    for (float x = place.min.x; x <= place.max.x; x += 0.5f) {
        for (float z = place.min.y; z <= place.max.y; z += 0.5f) {
            const Vec3 start(x, ground, z);
            if (!fits(start)) continue;
            for (float angle = 0; angle < 360; angle += 45) {
                game.clearCreatures();
                game.teleport(start);
                game.wait(0.1f);
                game.steer(turnAbout(Up, angle) * Vec3(0, 0, 1), 1.5f);
                const Vec3 nook = game.position();
                // Out past a wall's free end at an open side, he has left the place: that is no nook of it.
                if (nook.x < place.min.x - Outside || nook.x > place.max.x + Outside ||
                    nook.z < place.min.y - Outside || nook.z > place.max.y + Outside)
                    continue;
                for (float left = 5; left > 0 && distanceOnGround(game.position(), home) > 0.3f; left -= 0.1f)
                    game.steer(home - game.position(), 0.1f);
                if (distanceOnGround(game.position(), home) > 0.5f)
                    traps.push_back(
                        format("{0}: pushed from ({1:0.0}, {2:0.0}) at {3} degrees into ({4:0.00}, {5:0.00})",
                               place.name, x, z, angle, nook.x, nook.z));
            }
            PlayerData& body = GameData::inst().playerData;
            body.hp = body.hunger = body.thirsty = 100;  // days go by
            body.m_stateInfected = body.m_stateDisease = 0;
        }
    }
    EXPECT_THAT(traps, testing::IsEmpty());
}

constexpr const char* PlaceNames[] = {"ruin", "clinic", "north_exit"};

INSTANTIATE_TEST_SUITE_P(Nooks, WalledPlace, testing::ValuesIn(Places),
                         [](const auto& info) { return std::string(PlaceNames[info.index]); });

}  // namespace
}  // namespace test
