#include <gtest/gtest.h>

#include "support/app/playtest.h"

namespace game {
namespace {

using namespace test;

// Wet through and shivering each say, as they begin, that a cold comes of them; the cold itself says so when it comes,
// and a tap on any of the round icons explains it.
TEST(StatusIcons, WetAndColdWarnOfTheColdAndATapExplainsEach) {
    const struct {
        StatusType status;
        float PlayerData::*level;
        float most;
        std::string onset;
    } cases[] = {
        {StatusType::water, &PlayerData::m_stateWater, GameConfig::StateWaterMax, "会感冒"},
        {StatusType::cold, &PlayerData::m_stateCold, GameConfig::StateColdMax, "会感冒"},
        {StatusType::ganmao, &PlayerData::m_stateGanmao, GameConfig::StateGanmaoMax, "你感冒了"},
    };
    Playtest game = Playtest::newGame();
    GameData& data = GameData::inst();
    for (const auto& [status, level, most, onset] : cases) {
        const int number = static_cast<int>(status);
        // Soaked or chilled as far as it goes: the minute step itself turns the condition on.
        data.playerData.*level = most;
        game.waitFor(
            "the condition", [&] { return data.getStatus(status); }, 3);
        EXPECT_TRUE(game.shows(format("s_status_{0}", number))) << number;
        EXPECT_TRUE(game.shows(onset)) << number << ": the onset says what comes of it";
        game.screenshot(format("status_onset_{0}", number));

        game.wait(1.5f);  // the icon fades in
        game.tap(format("statusicon_{0}", number));
        EXPECT_TRUE(game.isOpen(UIPanelType::StateTips)) << number;
        EXPECT_TRUE(game.shows(format("s_statusinfo_{0}", number))) << number;
        game.screenshot(format("status_tips_{0}", number));
        tapAt({640, 360});  // any touch closes it
        game.wait(0.2f);
        EXPECT_FALSE(game.isOpen(UIPanelType::StateTips)) << number;
        data.playerData.*level = 0;
        game.waitFor(
            "the condition to pass", [&] { return !data.getStatus(status); }, 3);
    }
}

}  // namespace
}  // namespace game
