#include <gtest/gtest.h>

#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/npc_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Lin = 2, Planks = 201;

// A hurried player taps on and on at one spot to move a talk on. Where the answers come under 林岚's question, those
// taps must answer nothing: the answers take no tap until the question can have been read, and as they light up they
// rise clear of the finger. Tapped on purpose, they answer.
TEST(TalkAnswers, RiseClearOfAFingerThatKeepsTappingWhereTheyCame) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    const auto person = std::ranges::find(NPCControl::npcs, Lin, [](auto each) { return each->id(); });
    ASSERT_NE(person, NPCControl::npcs.end());
    game.walkTo((*person)->object());
    game.useNearest();
    game.waitForPanel(UIPanelType::NPCTalk);

    const Target first = "panelNPCTalk-select-1/btn_choice";
    const Vec2 middle = Rect::of(*Target("msg_lv").get().parent()).screenArea().center();
    for (int taps = 0; !isShown(first); ++taps) {
        ASSERT_LT(taps, 40) << "no question came";
        tapAt(middle);
        game.wait(0.25f);
    }
    const Vec2 spot = Rect::of(first.get()).screenArea().center();
    for (float tapped = 0; tapped < 6; tapped += 0.25f) {
        tapAt(spot);
        game.wait(0.25f);
        ASSERT_FALSE(GameData::inst().getTask(Planks)) << "a tap at one spot took the favour after " << tapped << " s";
        ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    }
    ASSERT_TRUE(canTap(first)) << "the answers never lit up";
    game.screenshot("talk_answers_clear_of_the_finger");
    game.tap(first);
    EXPECT_TRUE(GameData::inst().getTask(Planks)) << "the answer tapped on purpose";
}

}  // namespace
}  // namespace test
