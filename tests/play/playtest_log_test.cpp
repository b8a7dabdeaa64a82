/*
 * Provokes faults in a game at the title and checks what the played test itself then reports. A
 * table pairs each cause with words of its message, and two tests run the whole table, once
 * unannounced and once announced beforehand. failuresOf gathers the failures as strings, so that
 * they can be examined without failing the test that runs here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "core/config/game_config.h"
#include "engine/tween/tween.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/resources/resources_manager.h"
#include "support/app/playtest.h"
#include "ui/framework/sprite_pool.h"

namespace test {
namespace {

using namespace game;
using testing::HasSubstr;

// Tests of the played tests themselves: what goes wrong in the game must fail them, unless they expect it.

struct Fault {
    std::function<void()> cause;
    const char* logged;  ///< words of its message
};

// HasSubstr minds case, so the words must be spelt as in the message: NoSuchPanel is looked for as
// "nosuchpanel".
const std::vector<Fault> Faults{
    {[] { GameConfig::getStr("s_no_such_text"); }, "s_no_such_text"},
    {[] { AudioManage::playAudioEffect("no_such_sound"); }, "no_such_sound"},
    {[] { SpritePool::GetSprite("ui/no_such_picture.png"); }, "no_such_picture"},
    {[] { ResourcesManager::LoadRes<Template>("ui/NoSuchPanel.prefab"); }, "nosuchpanel"},
    {[] { Log::error("an error made up"); }, "an error made up"},
    {[] {
         tween::start(Target("btn_newgame").get(), 0.1f,
                      []() -> tween::Apply { throw std::runtime_error("an exception made up"); });
     },
     "an exception made up"},
};

/// The failures that a played test at the title reports when it goes, after `play`.
std::vector<std::string> failuresOf(const std::function<void(Playtest&)>& play) {
    testing::TestPartResultArray results;
    {
        // Declared before the game and so destroyed after it, which lets it still catch what the
        // game reports in its destructor. The results outlive both.
        const testing::ScopedFakeTestPartResultReporter reporter(&results);
        Playtest game = Playtest::atTitle();
        play(game);
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(PlayedTests, FailForEveryMissingTextSoundPictureTemplateErrorOrException) {
    const std::vector<std::string> failures = failuresOf([](Playtest& game) {
        for (const Fault& fault : Faults) fault.cause();
        // Gives the tween, 0.1 s long, time to run and throw.
        game.wait(1);
    });
    // All six faults come in one failure, so its message must hold the words of each.
    ASSERT_EQ(failures.size(), 1u);
    for (const Fault& fault : Faults) EXPECT_THAT(failures[0], HasSubstr(fault.logged));
}

TEST(PlayedTests, PassWhenTheyExpectWhatGoesWrong) {
    const std::vector<std::string> failures = failuresOf([](Playtest& game) {
        for (const Fault& fault : Faults) {
            // Announced before the cause, as most faults strike at once.
            game.expectLog(fault.logged);
            fault.cause();
        }
        game.wait(1);
    });
    EXPECT_THAT(failures, testing::IsEmpty());
}

TEST(PlayedTests, FailForARawKeyOnTheScreen) {
    const std::vector<std::string> failures = failuresOf([](Playtest& game) {
        // The key is set on the label directly, without going through getStr.
        Target("btn_newgame").get().getInChildren<Text>()->setText("s_no_such_text");
        game.wait(0.1f);
        game.screenshot("raw key");
    });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("s_no_such_text"));
}

}  // namespace
}  // namespace test
