#include <gmock/gmock.h>

#include <set>

#include "support/app/playtest.h"

namespace game {
namespace {

using namespace test;

// A newcomer read 深夜, then 午夜, then 深夜 again, and took the clock to run backwards. Without a clock in the bag the
// main screen names the hour, and each name, once the next one has come, stays away until the same time tomorrow.
TEST(HourNames, EachComesOnceAroundTheClock) {
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    ASSERT_FALSE(GameData::inst().hasClock);
    std::vector<std::string> names;
    for (int hour = 0; hour < 24; ++hour) {
        game.skipMinutes(60);
        names.push_back(textOf("text_tm"));
        if (GameData::inst().getGameTimeHour() == 1) game.screenshot("hour_names_1");
    }
    std::string day, comingBack;
    std::set<std::string> gone;
    for (std::size_t hour = 0; hour < names.size(); ++hour) {
        day += names[hour] + " ";
        const std::string& before = names[(hour + names.size() - 1) % names.size()];
        if (names[hour] != before && !gone.insert(names[hour]).second) comingBack += names[hour] + " ";
    }
    EXPECT_TRUE(comingBack.empty()) << "named again: " << comingBack << "\nhour by hour: " << day;
}

}  // namespace
}  // namespace game
