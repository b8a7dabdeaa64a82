/*
 * Checks how text is broken into lines, fitted, measured and searched for links, and how an input
 * field edits it. Most tests go through smallText, whose box of 80 by 40 in the screen's corner
 * lets line breaks and positions be worked out in steps of 20. textFaults is asked after each
 * change of text, and the input field is driven with taps, typed text and keys.
 */
#include "engine/ui/scene.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Four Chinese characters wide and two lines high, in the bottom left corner.
Text& smallText(const std::string& fields = "") {
    showInterface(R"({"name": "text", "Rect": {"anchor": "bottom-left", "size": [80, 40]},
                      "Text": {"size": 20, "lineSpacing": 1, "align": "top-left")" +
                  fields + "}}");
    return named<Text>("text");
}

}  // namespace

TEST(Text, BreaksLines) {
    const struct {
        const char* text;
        // Index of each line's first character, counted over the raw string with its tags and line
        // breaks. The colour tag is 15 characters long, so 五, the fifth visible one, is number 19.
        // A tag that is not known counts as plain text. A comma may not begin a line and an
        // opening mark may not end one, so a neighbour moves along with them.
        std::vector<int> starts;
    } cases[] = {
        {"", {}},
        {"一二三四五", {0, 4}},
        {"一二三四，五六", {0, 3}},
        {"一二三《四五》", {0, 3}},
        {"一二三四五六", {0, 3}},  // a paragraph's last line holds three characters
        {"一二三四五六\n七", {0, 3, 7}},
        {"一二，三。", {0}},          // rather than a line of 一二， above 三。, its marks are closed up
        {"一二 三\u00a045", {0, 3}},  // a no-break space joins 三 and 45
        {"一\n\n二", {0, 2, 3}},
        {"一二三 2500g", {0, 4}},
        {"一二<color=#ff0000>三四五</color>", {0, 19}},
        {"一<甲>二三四", {0, 4}},
        {"0000000000", {0, 7}},
    };
    Text& text = smallText();
    for (const auto& [content, starts] : cases) {
        text.setText(content);
        std::vector<int> found;
        for (const TextLine& line : text.lines()) found.push_back(line.firstCharacter);
        EXPECT_EQ(found, starts) << content;
    }
}

TEST(Text, ShrinksToFitAndReportsWhatStillDoesNot) {
    Text& text = smallText(R"(, "shrink": true)");
    // At size 20 the box holds eight characters, so ten have to shrink; twenty no longer fit even
    // then.
    text.setText("一二三四五六七八九十");
    EXPECT_THAT(textFaults(), ElementsAre());
    text.setText(text.text() + text.text());
    EXPECT_THAT(textFaults(), ElementsAre(HasSubstr("overflows")));
    text.setText("S_ok");
    EXPECT_THAT(textFaults(), ElementsAre(HasSubstr("raw key")));
    for (const char* unlistedOrEmpty : {"\U0001F525", "℉"}) {
        text.setText(unlistedOrEmpty);
        EXPECT_THAT(textFaults(), ElementsAre(HasSubstr("lacks")));
    }
    // The wide space has nothing to draw, yet must not be reported as a lacking character.
    text.setText("5\u3000℃");
    EXPECT_THAT(textFaults(), ElementsAre());
}

TEST(Text, FindsALinkAcrossLines) {
    Text& text = smallText();
    text.setText(R"(一二三<link="http://a/?b=c">四五</link>六七)");
    // The link is split: 四 ends the upper line at x 60 to 80, and 五 begins the lower one at x 0 to
    // 20. The last two points hit their neighbours 六 and 三, which lie outside it.
    EXPECT_EQ(text.linkAt({70, 30}), "http://a/?b=c");
    EXPECT_EQ(text.linkAt({10, 10}), "http://a/?b=c");
    EXPECT_EQ(text.linkAt({30, 10}), std::nullopt);
    EXPECT_EQ(text.linkAt({50, 30}), std::nullopt);
}

// Where its letters lie, for whatever keeps clear of them: the box of its lines, placed as the alignment places it.
TEST(Text, TellsTheBoxItsLinesFill) {
    const struct {
        Align align;
        Area lines;
    } cases[] = {{Align::TopLeft, {{0, 20}, {40, 40}}},
                 {Align::Center, {{20, 10}, {60, 30}}},
                 {Align::BottomRight, {{40, 0}, {80, 20}}}};
    Text& text = smallText();
    text.setText("一二");
    for (const auto& [align, lines] : cases) {
        text.setAlign(align);
        EXPECT_EQ(text.linesArea().min, lines.min) << int(align);
        EXPECT_EQ(text.linesArea().max, lines.max) << int(align);
    }
    text.setText("");
    EXPECT_TRUE(text.linesArea().isEmpty());
}

TEST(InputField, EditsByCharacterWhileItHasTheFocus) {
    showInterface(
        R"({"name": "field", "Rect": {"size": [400, 80]}, "InputField": {"label": "label", "placeholder": "hint", "limit": 4},
                      "children": [{"name": "label", "Text": {"align": "left"}}, {"name": "hint"}]})");
    std::string submitted;
    named<InputField>("field").onSubmit.add([&](const std::string& text) { submitted = text; });
    EXPECT_THROW(type("早"), std::runtime_error);

    tap("field");
    // The line break is dropped and 多 exceeds the limit of four.
    type("幸存\n者a多");
    EXPECT_EQ(textOf("label"), "幸存者a");
    EXPECT_FALSE(isShown("hint"));
    // Delete at the end and Backspace at the start do nothing. In between, Left steps before a and
    // Backspace removes 者 as a whole, which leaves 幸存a with the cursor at its start.
    for (EditKey key : {EditKey::Delete, EditKey::Left, EditKey::Backspace, EditKey::Home, EditKey::Backspace})
        pressKey(key);
    type("小");
    pressKey(EditKey::Enter);
    EXPECT_EQ(submitted, "小幸存a");
    EXPECT_FALSE(Input::wantsText());

    tap("field");
    tapAt({5, 5});
    EXPECT_FALSE(Input::wantsText());
}
