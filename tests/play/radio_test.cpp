#include <gtest/gtest.h>

#include "core/script/game_function.h"
#include "engine/ui/canvas.h"
#include "support/app/playtest.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

constexpr int Crate = 2001;

int radioLine() { return GameData::inst().getNpcData(0)->CurrentTalkLine; }

Object& radioBox() { return *UIManager::inst().findOpen(UIPanelType::Guide)->object().find("sheet"); }

void radioSays(int line) {
    GameFunction::inst().run({}, ActionFunctionInfo::parseLines(format("GUIDE({0})", line)));
    runFrames();
}

/// Until the radio's words stop growing: the first frames at which its line is whole.
std::string waitForTheLastWord() {
    std::string shown;
    do {
        shown = textOf("txt_guide");
        runFrames(3);  // it types a letter every other frame
    } while (textOf("txt_guide") != shown);
    return shown;
}

/// How strongly an object is drawn, through the groups that it lies in: how opaque, and how bright.
float seenAlpha(Object& object) {
    float alpha = 1;
    for (Object* at = &object; at; at = at->parent().get()) {
        if (const Ref<CanvasGroup> group = at->get<CanvasGroup>()) alpha *= group->alpha() * group->shade;
    }
    return alpha;
}

// A reader taps when he sees the words stop. A tap that lands as the last words come is his tap to see them whole, not
// to go on: the radio goes on only once its line has been up whole for a reader's time, and says so by lighting
// "tap to go on". A tap while it types shows the line whole, and no more.
TEST(Radio, ATapAsItsLastWordsComeThrowsNoneOfThemAway) {
    Playtest game = Playtest::training();
    radioSays(1);
    game.waitForPanel(UIPanelType::Guide);
    Object& more = *UIManager::inst().findOpen(UIPanelType::Guide)->object().findDeep("more");

    const int first = radioLine();
    const std::string whole = waitForTheLastWord();
    tapAt(Rect::of(radioBox()).screenArea().center());
    EXPECT_EQ(radioLine(), first) << "a tap as its last words came moved the radio on";
    EXPECT_EQ(textOf("txt_guide"), whole);
    EXPECT_LT(seenAlpha(more), 0.5f) << "\"tap to go on\" is lit before the line can have been read";

    game.waitUntilTheGuideIsRead();
    EXPECT_EQ(seenAlpha(more), 1.0f);
    tap(radioBox());
    EXPECT_NE(radioLine(), first) << "once read, a tap on the box moves the radio on";

    const int second = radioLine();
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide));
    tap(radioBox());
    EXPECT_EQ(radioLine(), second) << "a tap while the line typed moved the radio on";
    EXPECT_EQ(waitForTheLastWord(), textOf("txt_guide")) << "the tap showed the line whole";
    game.readGuide();
}

// The radio holds every tap over the main screen while it speaks. Its buttons there must not look live meanwhile: a
// newcomer tapped the gate's bright button under the radio, and the tap only moved the radio on.
TEST(Radio, TheButtonsThatItHoldsLookOffWhileItSpeaks) {
    Playtest game = Playtest::training();
    game.walkTo(Crate);
    Object& use = Target("btn_opbtn0").get();
    ASSERT_TRUE(isShown(use));
    EXPECT_EQ(seenAlpha(use), 1.0f);

    radioSays(1);
    game.waitForPanel(UIPanelType::Guide);
    game.wait(1);
    EXPECT_LT(seenAlpha(use), 0.5f) << "the crate's button looks live under the radio";
    EXPECT_LT(seenAlpha(Target("btn_bag").get()), 0.5f) << "the bag's button looks live under the radio";
    game.waitUntilTheGuideIsRead();
    tapAt(Rect::of(use).screenArea().center());
    EXPECT_FALSE(game.isOpen(UIPanelType::PickProgress)) << "the crate was searched under the radio";

    game.readGuide();
    game.wait(1);
    EXPECT_EQ(seenAlpha(use), 1.0f) << "the crate's button came back";
    game.tap(use);
    EXPECT_TRUE(game.isOpen(UIPanelType::PickProgress)) << "its tap searches the crate";
}

// The radio may speak while the bag is open, and its box then comes over the item box of a stack, whose buttons 销毁
// and 拆解 lie where "tap to go on" is tapped. A hurried reader taps on at that spot until it has done, and once more
// as it goes: none of those taps may ask to destroy or dismantle what the item box shows.
TEST(Radio, TapsMeantForItOverTheBagLandOnNoneOfTheItemBoxsButtons) {
    constexpr int Wood = 10001;
    Playtest game = Playtest::training();
    game.give(Wood, 4);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Wood);
    ASSERT_TRUE(game.isOpen(UIPanelType::ItemTips));
    radioSays(20);
    game.waitForPanel(UIPanelType::Guide);
    game.waitUntilTheGuideIsRead();
    PanelMessage::showMessage("s_eat_fail");  // what the bag says meanwhile is said at the top edge, above the box
    runFrames(2);
    for (Object* line : PanelMessage::inst->object().childrenView()) {
        if (!line->isActive()) continue;
        EXPECT_GE(Rect::of(*line).screenArea().min.y, Rect::of(radioBox()).screenArea().max.y) << textOf(*line);
    }
    game.screenshot("radio_over_the_item_box");
    const Vec2 spot = Rect::of(radioBox()).screenArea().center();
    for (int taps = 0, after = 0; after < 2; ++taps) {
        ASSERT_LT(taps, 200) << "the radio never went";
        if (!game.isOpen(UIPanelType::Guide)) ++after;
        tapAt(spot);
        game.wait(0.25f);
        ASSERT_FALSE(game.isOpen(UIPanelType::Confirm) || game.isOpen(UIPanelType::ItemNum))
            << "a tap meant for the radio asked to destroy the wood, after " << taps << " taps, " << after
            << " of them once it had gone";
    }
    EXPECT_EQ(GameData::inst().getItemCount(Wood), 4);
}

}  // namespace
}  // namespace test
