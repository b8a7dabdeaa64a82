#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Town = 4, LodgeBed = 1031, ClinicBed = 4002, FirstNight = 2020, Stone = 10003;

GameData& data() { return GameData::inst(); }

std::string clockOf(int minutes) {
    return format("{0:00}:{1:00}", minutes % MinutesPerDay / MinutesPerHour, minutes % MinutesPerHour);
}

// The rest panel's clock, its wake-up time and the time of the last save read as the game's own clock does, to
// the minute, and the sleep ends at the time that the panel promised.
TEST(RestClocks, ItsClocksAgreeWithTheSleepThatFollows) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    game.skipToHour(19);
    game.skipMinutes(4);

    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    const int before = data().playerData.saveGameTime;
    game.tap("btn_save");
    game.waitFor("the save", [&] { return data().playerData.saveGameTime != before; });
    game.wait(0.1f);
    const int saved = data().playerData.saveGameTime;
    EXPECT_EQ(textOf("txt_gametime"), format("Day{0} {1}", saved / MinutesPerDay, clockOf(saved)));

    // The clock runs on while the panel is open.
    const int opened = data().getGameTime();
    game.waitFor("a minute more", [&] { return data().getGameTime() > opened; });
    EXPECT_EQ(textOf("txt_clock_tm"), clockOf(data().getGameTime()));
    EXPECT_EQ(textOf("txt_clock_set"), clockOf(data().getGameTime() + MinutesPerHour));
    game.tap("btn_tminc");
    game.tap("btn_tminc");
    game.screenshot("rest_clocks");
    const std::string promised = textOf("txt_clock_set");
    EXPECT_EQ(promised, clockOf(data().getGameTime() + 3 * MinutesPerHour));

    data().playerData.m_stateSleepy = 200;
    GameConfig::cancelSleepProbability = 0;
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    EXPECT_EQ(textOf("txt_clock_set"), promised);
    game.waitFor("waking", [&] { return !game.isOpen(UIPanelType::Sleep); });
    EXPECT_EQ(clockOf(data().getGameTime()), promised);
}

// A refused sleep says why beside the button, where a later toast over the panel cannot take its place.
TEST(RestClocks, ARefusedSleepSaysWhyBesideTheButton) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    EXPECT_EQ(textOf("txt_refusal"), "");

    data().playerData.m_stateSleepy = 0;
    game.tap("btn_sleep");
    game.give(Stone);  // its toast comes after the refusal's
    game.wait(0.5f);
    EXPECT_FALSE(game.isOpen(UIPanelType::Sleep));
    EXPECT_EQ(textOf("txt_refusal"), tr("s_notsleepy"));
    game.screenshot("rest_refused");
    game.wait(5);
    EXPECT_EQ(textOf("txt_refusal"), tr("s_notsleepy")) << "it stays after the toasts have gone";
}

// Away from the camp a bed gives sleep too, but the sleep may be broken; in the camp it never is. The first night's
// task says so, rather than that the camp is the only place to sleep.
struct Bed {
    int map, bed;
    bool broken;
};
class RestAwayFromTheCamp : public testing::TestWithParam<Bed> {};

TEST_P(RestAwayFromTheCamp, MayBeBrokenAndTheFirstNightSaysSo) {
    const auto [map, bed, broken] = GetParam();
    Playtest game = Playtest::newGame({.map = map});
    game.clearCreatures();
    game.walkTo(bed);
    game.skipToHour(21);
    game.use(bed);
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_tminc");
    game.tap("btn_tminc");
    data().playerData.m_stateSleepy = 1500;
    GameConfig::cancelSleepProbability = 1;
    const int before = data().getGameTime();
    ASSERT_TRUE(isShown("btn_sleep"));
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    game.waitFor("waking", [&] { return !game.isOpen(UIPanelType::Sleep); });
    EXPECT_EQ(game.shows("s_cancelsleep"), broken);
    EXPECT_EQ(data().getGameTime() - before < 3 * MinutesPerHour, broken) << data().getGameTime() - before;

    const std::string words = GameConfig::getTaskInfo(FirstNight)->desc;
    EXPECT_THAT(words, testing::HasSubstr(tr(GameConfig::GetMapInfo(Camp)->name)));
    EXPECT_THAT(words, testing::HasSubstr("惊醒"));
    EXPECT_THAT(tr(GameConfig::GetMapInfo(Camp)->desc), testing::Not(testing::HasSubstr("唯一能安心睡觉")));
}
INSTANTIATE_TEST_SUITE_P(Beds, RestAwayFromTheCamp,
                         testing::Values(Bed{Camp, LodgeBed, false}, Bed{Town, ClinicBed, true}),
                         [](const auto& info) { return info.param.map == Camp ? "InTheCamp" : "InTheTown"; });

}  // namespace
}  // namespace test
