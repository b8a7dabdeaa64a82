#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

enum Task : int { GatherWood = 2010, FirstNight = 2020, SeeRadio = 2030 };
constexpr int Wood = 10001, Dusk = 17, Dawn = 6;

std::string taskShown() { return textOf("btn_task/title"); }
std::string titleOf(Task task) { return GameConfig::getTaskInfo(task)->title; }

TEST(FirstTasks, TheNightComesAtDuskToWhoeverHasNotGatheredTheWood) {
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.skipToHour(Dusk - 1);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(GatherWood));

    game.skipToHour(Dusk);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(FirstNight));
    EXPECT_TRUE(game.shows("S_6020"));
    game.screenshot("first_night_at_dusk");

    game.skipToHour(Dawn);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(SeeRadio));
    EXPECT_TRUE(game.shows("S_6011"));

    // Wood gathered after the night brings back no night that is over.
    game.give(Wood, 6);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(SeeRadio));
    EXPECT_FALSE(GameData::inst().getTask(FirstNight));
}

}  // namespace
}  // namespace test
