#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/config/tuning.h"
#include "fight_test.h"
#include "world/creatures/monster_base.h"

namespace test {
namespace {

using namespace game;
using namespace fight;

constexpr int Outpost = 5, TideEveryThirdDay = 4;

struct Place {
    std::string name;
    int map;
    int point;  ///< the spawn point whose creatures fall there
    Vec3 at;    ///< where he stands, a few metres from it, out of reach of its bodies
};

struct Lying {
    Place place;
    bool inATide;
};

void PrintTo(const Lying& lying, std::ostream* out) { *out << lying.place.name << (lying.inATide ? " in a tide" : ""); }

std::string nameOf(const testing::TestParamInfo<Lying>& info) {
    return info.param.place.name + (info.param.inATide ? "_in_a_tide" : "_by_day");
}

/// How long the bodies of a spawn point's creatures lie, by day on the days that count down to a tide and while one
/// runs. Newcomers saw bodies go before they came to search them, and took that for a fault.
class Bodies : public testing::TestWithParam<Lying> {
protected:
    void SetUp() override {
        game.travelTo(GetParam().place.map);
        if (GetParam().inATide) {
            // Tide 1 runs from 08:00 to 13:00 of day 3. Three days awake would cost him his life: the clock is set on.
            data.playerData.gameTime = 3 * MinutesPerDay + 9 * MinutesPerHour;
            data.updateTide();
        } else {
            game.skipToHour(10);
        }
        game.teleport(GetParam().place.at);
        game.wait(2);
    }

    std::vector<Ref<MonsterBase>> theirs() const {
        return living([&](const MonsterBase& creature) { return creature.MonID == GetParam().place.point; });
    }

    Playtest game = Playtest::newGame(
        {.map = Woods, .options = {{GameOptionType::tideInterval, TideEveryThirdDay}}, .people = false});
    GameData& data = GameData::inst();
};

// Bodies lie 20 s from when the spawner sweeps them, a few frames after they fall, and a fifth of that while a tide
// runs: on the days that the main screen counts down to one, none runs, and they lie the whole time, in the town, on
// the road and at the raiders' camp alike.
TEST_P(Bodies, LieTheirTimeAndATideShortensIt) {
    constexpr float Sweep = 0.2f;
    const bool tide = GetParam().inATide;
    ASSERT_EQ(data.tideNum > 0, tide) << "tide " << data.tideNum << ", " << data.tideTime << " minutes";
    std::vector<Ref<MonsterBase>> fallen = theirs();
    ASSERT_FALSE(fallen.empty()) << "the point made none";
    for (const Ref<MonsterBase>& creature : fallen) creature->kill();
    const float fell = Time::now();
    const float lies = Tuning::BodyShowTime * (tide ? 0.2f : 1.0f);
    std::vector<float> lay(fallen.size(), -1);
    while (Time::now() - fell < Tuning::BodyShowTime + 2) {
        game.wait(0.05f);
        for (std::size_t i = 0; i < fallen.size(); ++i) {
            if (!fallen[i] && lay[i] < 0) lay[i] = Time::now() - fell;
        }
    }
    for (const float seconds : lay) {
        EXPECT_GE(seconds, lies);
        EXPECT_LE(seconds, lies + Sweep);
    }
}

const Place RoadEast{"road_east_of_the_outpost", Outpost, 516, {30, 0.5f, -8}};
const Place RaidersCamp{"raiders_camp", Outpost, 501, {-36, 0.5f, -12}};
const Place MainStreet{"town_main_street", Town, 410, {-9, 0.5f, -3}};

INSTANTIATE_TEST_SUITE_P(Played, Bodies,
                         testing::Values(Lying{RoadEast, false}, Lying{RaidersCamp, false}, Lying{MainStreet, false},
                                         Lying{RoadEast, true}, Lying{MainStreet, true}),
                         nameOf);

}  // namespace
}  // namespace test
