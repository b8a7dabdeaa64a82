#include <set>

#include "support/app/panel_test.h"
#include "support/core/tables.h"
#include "ui/panels/talk_panel.h"

using namespace game;
using namespace test;

namespace {

constexpr int Guide = 0, Farmer = 1, Wood = 10001, Stone = 10003;

struct Talk : PanelTest {
    /// Gives a character these rows, each of which may leave out its last cells.
    static void script(int npc, const std::vector<std::string>& rows) {
        loadTable("npc", "id,name,img\n0,电台,0\n1,老周,1");
        std::string csv = "id,say,acts";
        for (int i = 0; i < 4; ++i) csv += ",title,conditions,actions,elses";
        for (const std::string& row : rows) csv += "\n" + row + std::string(18, ',');
        loadTable(format("quest/t{0}", npc), csv);
    }
    static void tapOn() { tapAt(Rect::of(UIManager::inst().canvas()->object()).screenArea().center()); }
    /// A reader's tap on the radio's box: one beside it waits until the line can have been read.
    static void tapTheRadio() { tapAt(Rect::of(Target("sheet").get()).screenArea().center()); }
    static void readOn() {
        runSeconds(1);
        tapOn();
    }
    /// Choices take a tap once their question can have been read.
    static void readChoices() { runSeconds(2); }
    static std::string newestLine() {
        runSeconds(1);
        return textOf("text_msg");
    }
};

TEST_F(Talk, LinesAreTypedAndAChoiceFollowsItsCondition) {
    const std::string greeting =
        "你醒了？河对岸的镇子已经没有活人了，先在我这儿歇几天。帮我捡两根木头来，天黑以前咱们得把火生起来。";
    script(Farmer, {"1," + greeting, R"x(2,P:好的\我这就去。,"GIVEITEM(10003,1)")x",
                    R"x(3,木头带来了吗？,,给你,"CHECKITEMCOUNT(10001,2)",GOQUESTION(5),GOQUESTION(4),回头见,,CLOSE)x",
                    "4,还不够。,GOQUESTION(3)", "5,多谢。"});
    open(UIPanelType::NPCTalk, {Farmer});
    EXPECT_LT(characterCount(textOf("text_msg")), 5);
    tapOn();
    EXPECT_EQ(textOf("text_msg"), greeting);
    tapOn();
    EXPECT_EQ(newestLine(), "好的\n我这就去。");
    EXPECT_EQ(data.getItemCount(Stone), 0);
    tapOn();
    EXPECT_EQ(data.getItemCount(Stone), 1);
    runSeconds(1);
    look("npc_talk");
    EXPECT_FALSE(isShown("panelNPCTalk-select-3"));
    tap("window_title");
    EXPECT_EQ(newestLine(), "木头带来了吗？");

    tap("panelNPCTalk-select-1/btn_choice");
    EXPECT_EQ(newestLine(), "还不够。");
    tapOn();
    readChoices();
    tap("panelNPCTalk-select-2/btn_choice");
    EXPECT_FALSE(isOpen(UIPanelType::NPCTalk));

    give(Wood, 2);
    open(UIPanelType::NPCTalk, {Farmer});
    EXPECT_EQ(Target("msg_lv").get().childCount(), 2) << "the choices come with the question";
    tap("window_title");
    EXPECT_EQ(textOf("text_msg"), "木头带来了吗？") << "a tap beside the choices finishes the words";
    EXPECT_TRUE(isShown("panelNPCTalk-select-1/btn_choice"));
    EXPECT_FALSE(canTap("panelNPCTalk-select-1/btn_choice")) << "the question has only just been asked";
    readChoices();
    tap("panelNPCTalk-select-1/btn_choice");
    EXPECT_EQ(newestLine(), "多谢。");
    tapOn();
    EXPECT_FALSE(isOpen(UIPanelType::NPCTalk));
}

TEST_F(Talk, ASilentLineBranchesAndALongTalkKeepsItsNewestLinesInView) {
    script(Farmer, {"1,,,a,,GOQUESTION(3),,b,,GOQUESTION(2)", "2,错", "3,\"甲\n乙\"", "4,丙,GOQUESTION(3)"});
    open(UIPanelType::NPCTalk, {Farmer});
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        heard.insert(newestLine());
        tapOn();
    }
    runSeconds(1);
    EXPECT_THAT(heard, testing::UnorderedElementsAre("甲", "乙", "丙"));
    Object& list = Target("msg_lv").get();
    ASSERT_EQ(list.childCount(), 31);
    EXPECT_TRUE(isShown(list.child(30)));
}

/// He reads as the words come: the radio goes on at his tap once they have been up for a reader's time from their first
/// character, and whole for a second, not only a reader's time after the last one came.
TEST_F(Talk, TheRadioGoesOnAtATapOnceItsWordsCouldBeReadAsTheyCame) {
    const std::string advice = "盖房子、开菜地只能在河畔营地：整个山谷只有那儿有空地，右上角的建造按钮也只在那儿出现。";
    script(Guide, {"7," + advice, "8,保重。,CLOSE"});
    const auto saysTheAdviceAfterATapAt = [&](float seconds) {
        open(UIPanelType::Guide, {7});
        runSeconds(seconds);
        EXPECT_EQ(textOf("txt_guide"), advice) << "typed whole within " << seconds << " s";
        tapTheRadio();
        const bool held = textOf("txt_guide") == advice;
        UIManager::inst().popPanelWithType(UIPanelType::Guide);
        runFrames(2);
        return held;
    };
    const float reading = static_cast<float>(readingTime(advice)), typing = 2 * characterCount(advice) * FrameSeconds;
    ASSERT_LT(typing + 1, reading);
    EXPECT_TRUE(saysTheAdviceAfterATapAt(typing + 0.5f)) << "whole for half a second";
    EXPECT_TRUE(saysTheAdviceAfterATapAt(reading - 0.3f)) << "up for less than a reader's time";
    EXPECT_FALSE(saysTheAdviceAfterATapAt(reading + 0.2f))
        << "up for a reader's time from its first character, whole for " << reading + 0.2f - typing << " s";
}

/// A word does not jump to the next line as it is typed: each character is drawn, from the frame it comes, where the
/// finished line has it, on the radio and in a person's talk alike.
TEST_F(Talk, ATypedLineKeepsEachCharacterWhereTheWholeLineHasIt) {
    const std::string advice = "先去井边喝口水，记得把瓶子也灌满。路上渴了可没地方找水，瓶子灌满了才好出门。";
    for (const auto& [panel, line] : {std::pair{UIPanelType::Guide, "txt_guide"}, {UIPanelType::NPCTalk, "text_msg"}}) {
        SCOPED_TRACE(line);
        const bool radio = panel == UIPanelType::Guide;
        script(radio ? Guide : Farmer, {(radio ? "7," : "1,") + advice});
        open(panel, {radio ? 7 : Farmer});
        std::vector<std::pair<int, Vec2>> seen;  // a character and where it was drawn when it came
        for (int frame = 0; frame < 200 && characterCount(textOf(line)) < characterCount(advice); ++frame) {
            const Text& text = *Target(line).get().getInChildren<Text>();
            const int shown = characterCount(textOf(line));
            if (shown > 0 && (seen.empty() || seen.back().first < shown - 1))
                seen.emplace_back(shown - 1, text.characterPosition(shown - 1));
            runFrames(1);
        }
        const Text& whole = *Target(line).get().getInChildren<Text>();
        ASSERT_EQ(whole.shownText(), advice);
        ASSERT_GT(whole.lines().size(), 1u) << "the line wraps";
        for (const auto& [character, at] : seen) {
            EXPECT_LT(glm::distance(at, whole.characterPosition(character)), 1.0f)
                << "character " << character << " of " << characterCount(advice) << " moved once the line stood whole";
        }
        UIManager::inst().popPanelWithType(panel);
        runFrames(2);
    }
}

TEST_F(Talk, TheGuideStopsTheClockAndActsBeforeItSpeaks) {
    const std::string advice = "听得到吗？用左边的摇杆走动，靠近箱子以后，点右边出现的按钮就能搜索。";
    script(Guide, {"7," + advice + R"x(,"GIVEITEM(10001,1)")x", "8,保重。,CLOSE", "9,下一课"});
    open(UIPanelType::Guide, {7});
    EXPECT_TRUE(data.mPause);
    EXPECT_EQ(data.getItemCount(Wood), 1);
    runFrames(18);
    EXPECT_EQ(characterCount(textOf("txt_guide")), 10);
    tapTheRadio();
    EXPECT_EQ(textOf("txt_guide"), advice);
    look("guide");
    tapTheRadio();
    EXPECT_EQ(textOf("txt_guide"), advice) << "the radio went on before its words could be read";
    runSeconds(static_cast<float>(readingTime(advice)));
    tapTheRadio();
    runSeconds(2);  // typed, and up for a second
    tapTheRadio();
    EXPECT_FALSE(isOpen(UIPanelType::Guide));
    EXPECT_FALSE(data.mPause);

    open(UIPanelType::Guide, {99});
    EXPECT_FALSE(data.mPause) << "a missing line must not leave the game paused";
}

}  // namespace
