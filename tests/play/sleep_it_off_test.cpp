#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_helper.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, CampFire = 1001;

GameData& data() { return GameData::inst(); }

/// By the camp's fire in the evening, alone, where no sleep is broken.
Playtest atTheCampFire() {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(CampFire);
    game.skipToHour(20);
    return game;
}

/// At the camp's fire: opens the rest panel and sets that many hours with the panel's own buttons.
void chooseHours(Playtest& game, int hours) {
    game.use(CampFire);
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_tmmin");
    for (int more = 1; more < hours; ++more) game.tap("btn_tminc");
}

void sleep(Playtest& game) {
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 20);
    game.wait(4);
}

// A newcomer sleepy after a day and a night on the road slept four or five hours at a fire, again and again, and woke
// each time as sleepy as before, his every blow at nine tenths: sleepiness ends only when sleep has spent all of it.
// The rest panel says so before he taps 睡觉, with the hours that would be enough, and those hours are.
TEST(RestPanel, SaysWhenTheHoursChosenLeaveHimSleepyAndHowManyAreEnough) {
    Playtest game = atTheCampFire();
    data().playerData.m_stateSleepy = GameConfig::StateSleepyEnable + 300;
    game.skipMinutes(1);
    ASSERT_TRUE(data().getStatus(StatusType::sleepy));

    chooseHours(game, 5);
    const std::string said = textOf("txt_sleepneeds");
    game.screenshot("rest_leaves_him_sleepy");
    const int enough = 8;  // 1301 of sleepiness, 180 slept off an hour
    EXPECT_EQ(said, tr("s_sleep_leaves_sleepy", 5, enough));
    sleep(game);
    EXPECT_TRUE(data().getStatus(StatusType::sleepy)) << "as the panel said";

    chooseHours(game, enough);
    EXPECT_EQ(textOf("txt_sleepneeds"), "");
    sleep(game);
    EXPECT_FALSE(data().getStatus(StatusType::sleepy)) << "as the panel said";
}

}  // namespace
}  // namespace test
