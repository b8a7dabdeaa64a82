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

TEST(FirstTasks, TheNightComesAnHourBeforeDuskToWhoeverHasNotGatheredTheWood) {
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.skipToHour(Dusk - 2);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(GatherWood));

    game.skipToHour(Dusk - 1);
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

// As a newcomer did: four pieces of wood made into eight planks at the camp's workbench leave the task open, since
// it counts the wood in the bag, as its words say. At dusk it is set aside, and the word of it promises no return.
TEST(FirstTasks, PlanksMadeOfTheWoodLeaveTheWoodToGather) {
    constexpr int CampBench = 1002, Plank = 10002;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.clearCreatures();
    game.give(Wood, 4);
    game.use(CampBench);
    game.waitForPanel(UIPanelType::Make);
    for (int made = 0; made < 4; ++made) hold("btn_make", 1.2f);
    ASSERT_EQ(GameData::inst().getItemCount(Plank), 8);
    ASSERT_EQ(GameData::inst().getItemCount(Wood), 0);
    game.tap("btn_return");
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(GatherWood));
    EXPECT_NE(GameConfig::getTaskInfo(GatherWood)->desc.find("背包里"), std::string::npos)
        << "its words say that the wood must be in the bag";

    game.skipToHour(Dusk - 1);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(FirstNight));
    EXPECT_TRUE(game.shows("S_6020"));
    EXPECT_EQ(GameConfig::getStr("S_6020").find("明天"), std::string::npos) << "no task of wood comes back";
    game.skipToHour(Dusk + 12);
    EXPECT_FALSE(GameData::inst().getTask(GatherWood));
}

// As a newcomer did: six pieces of wood gathered before he had been to the fire end the task, so its words ask for the
// wood and nothing more; the fire is shown as where the night is spent, which the next task asks for.
TEST(FirstTasks, TheWoodAloneEndsTheFirstTaskAsItsWordsSay) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.clearCreatures();
    const TaskInfo& task = *GameConfig::getTaskInfo(GatherWood);
    EXPECT_NE(task.title.find("6 份木材"), std::string::npos) << task.title;
    EXPECT_EQ(task.title.find("存档"), std::string::npos) << "a title that asks for more than the wood: " << task.title;
    const std::string goal = task.desc.substr(0, task.desc.find("。"));
    EXPECT_NE(goal.find("6 份木材"), std::string::npos) << "its words open with what ends it: " << goal;

    game.give(Wood, 6);
    game.wait(1);
    EXPECT_EQ(taskShown(), titleOf(FirstNight));
    EXPECT_NE(GameConfig::getTaskInfo(FirstNight)->desc.find("存档"), std::string::npos);
}

/// The toast lines on the screen now.
std::vector<std::string> toastsShown() {
    std::vector<std::string> shown;
    for (Object* line : Target("PanelMessageList").get().childrenView()) {
        if (isShown(Target(*line))) shown.push_back(textOf(*line));
    }
    return shown;
}

// Dusk comes with a word from the task, one from the sky and one from the dark: each gets its own moment, and the
// task's word to go back to the fire never stands beside the sky's, which says the same.
TEST(FirstTasks, SpeakOfTheDuskOneThingAtATime) {
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    // A clear day: rain would soak him and add a word of its own, whenever chance brings it.
    GameData& data = GameData::inst();
    data.playerData.m_weather = enumWeatherType::sunny;
    data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
    game.skipToHour(Dusk - 2);
    const std::string task = GameConfig::getStr("S_6020"), sky = GameConfig::getStr("S_1009");
    std::size_t most = 0;
    bool taskSaid = false;
    for (int minute = 0; minute < 2 * MinutesPerHour + 40; ++minute) {
        game.skipMinutes(1);
        for (int look = 0; look < 4; ++look, game.wait(0.25f)) {
            const std::vector<std::string> shown = toastsShown();
            most = std::max(most, shown.size());
            const bool hasTask = std::ranges::count(shown, task) > 0, hasSky = std::ranges::count(shown, sky) > 0;
            taskSaid = taskSaid || hasTask;
            EXPECT_FALSE(hasTask && hasSky) << "at " << GameData::inst().getGameTimeHour() << ":"
                                            << GameData::inst().getGameTimeMin() % MinutesPerHour;
        }
    }
    EXPECT_TRUE(taskSaid) << "the task says that the wood can wait";
    EXPECT_LE(most, 2u) << "lines at once at dusk";
    EXPECT_EQ(taskShown(), titleOf(FirstNight));
}

}  // namespace
}  // namespace test
