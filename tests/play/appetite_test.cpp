#include <gtest/gtest.h>

#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1;
constexpr int Low = 30;  // of 100: where the bar turns from a reminder into an errand
constexpr int EndOfTheFirstNight = MinutesPerDay + 5 * MinutesPerHour;  // when the first night's task is done

/// The game minutes from the first playable frame until a bar first falls to `Low` and to 0, or -1 for not yet.
struct Fall {
    int low = -1, empty = -1;

    void watch(int value, int minutes) {
        if (low < 0 && value <= Low) low = minutes;
        if (empty < 0 && value <= 0) empty = minutes;
    }
};

std::string clock(int gameTime) {
    return format("day {0} {1:00}:{2:00}", gameTime / MinutesPerDay, gameTime % MinutesPerDay / MinutesPerHour,
                  gameTime % MinutesPerHour);
}

// A newcomer who skips the training and starts on the default options at the camp, then neither eats nor drinks,
// still has food and water in him when the first night's task is done: whatever he has not yet learnt of the well,
// the berry bushes and his bag, the first day is no race. Yet both bars come low within it, so that eating and
// drinking stay the first day's business.
TEST(Appetite, LeavesANewcomerWhoTakesNothingFoodAndWaterThroughTheFirstNight) {
    Playtest game = Playtest::newGame({.map = Camp});
    const GameData& data = GameData::inst();
    const PlayerData& player = data.playerData;
    const int start = data.getGameTime();
    ASSERT_EQ(player.hunger, data.attrib.HungerMax);
    ASSERT_EQ(player.thirsty, data.attrib.ThirstyMax);

    Fall hunger, thirst;
    while (data.getGameTime() < EndOfTheFirstNight && !data.isDead()) {
        game.wait(1);
        const int minutes = data.getGameTime() - start;
        hunger.watch(player.hunger, minutes);
        thirst.watch(player.thirsty, minutes);
    }
    const std::string when = clock(data.getGameTime());

    EXPECT_GT(player.hunger, 0) << "food ran out after " << hunger.empty << " minutes, at " << when;
    EXPECT_GT(player.thirsty, 0) << "water ran out after " << thirst.empty << " minutes, at " << when;
    EXPECT_GE(hunger.low, 0) << "hunger is " << player.hunger << " at " << when;
    EXPECT_GE(thirst.low, 0) << "thirst is " << player.thirsty << " at " << when;
    EXPECT_EQ(player.hp, data.getMaxHP());
}

}  // namespace
}  // namespace test
