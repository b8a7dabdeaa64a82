#include <gmock/gmock.h>

#include "support/app/playtest.h"
#include "support/app/wrapped_lines.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/npc_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Lin = 2, Planks = 201;

std::string newestWords() {
    Object& list = Target("msg_lv").get();
    for (int entry = list.childCount() - 1; entry >= 0; --entry)
        if (Target words{list.child(entry)->findDeep("text_msg")}; words.find()) return textOf(words);
    return {};
}

/// In the camp with no creature about, walked up to 林岚, her talk open.
void openLinsTalk(Playtest& game) {
    game.clearCreatures();
    const auto person = std::ranges::find(NPCControl::npcs, Lin, [](auto each) { return each->id(); });
    ASSERT_NE(person, NPCControl::npcs.end());
    game.walkTo((*person)->object());
    game.useNearest();
    game.waitForPanel(UIPanelType::NPCTalk);
}

// As a newcomer met 林岚's welcome: "篝火和工作台也" above "随便用。", the line above left short so that the last
// should not hold a character alone. Closed up, the rest fits on the line above.
TEST(TalkLines, BreakNoEarlierThanTheyMust) {
    Playtest game = Playtest::newGame({.map = Camp});
    openLinsTalk(game);
    game.wait(3);
    game.screenshot("talk_welcome");
    const Ref<Text> words = Target("msg_lv").get().child(0)->findDeep("text_msg")->get<Text>();
    ASSERT_TRUE(words);
    EXPECT_THAT(earlyBreaks(*words), testing::IsEmpty()) << words->text();
    EXPECT_THAT(shortLastLines(*words), testing::IsEmpty()) << words->text();
}

// A hurried player taps on and on at one spot to move a talk on. Where the answers come under 林岚's question, those
// taps must answer nothing: the answers show only once the question is whole, clear of the finger that moved the
// talk on, and take no tap until it can have been read; one who aims at them faint finds them where he aimed once
// they light up. Tapped on purpose, they answer.
TEST(TalkAnswers, ComeWhereTheyStayClearOfAFingerThatKeepsTappingThere) {
    Playtest game = Playtest::newGame({.map = Camp});
    openLinsTalk(game);

    const Target first = "panelNPCTalk-select-1/btn_choice";
    const Vec2 middle = Rect::of(*Target("msg_lv").get().parent()).screenArea().center();
    for (int taps = 0; !isShown(first); ++taps) {
        ASSERT_LT(taps, 80) << "no question came";
        tapAt(middle);
        game.wait(taps % 2 ? 0.25f : 0.05f);
    }
    const std::string asked = newestWords();
    const Vec2 spot = Rect::of(first.get()).screenArea().center();
    EXPECT_FALSE(Rect::of(first.get()).screenArea().contains(middle)) << "the answer came under the finger";
    game.wait(1);
    EXPECT_EQ(asked, newestWords()) << "the answers showed under a question still being typed";
    for (float tapped = 0; !canTap(first); tapped += 0.5f) {
        ASSERT_LT(tapped, 10) << "the answers never lit up";
        tapAt(middle);
        game.wait(0.25f);
        tapAt(spot);
        game.wait(0.25f);
        ASSERT_FALSE(GameData::inst().getTask(Planks)) << "a tap took the favour unread after " << tapped << " s";
        ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    }
    const Vec2 lit = Rect::of(first.get()).screenArea().center();
    EXPECT_LT(glm::distance(lit, spot), 1) << "the answer moved by " << lit.y - spot.y << " px as it lit up";
    game.screenshot("talk_answers_clear_of_the_finger");
    tapAt(spot);
    game.wait(0.1f);
    EXPECT_TRUE(GameData::inst().getTask(Planks)) << "the answer tapped where it was first drawn";
}

}  // namespace
}  // namespace test
