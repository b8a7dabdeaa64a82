#include <gmock/gmock.h>

#include "support/app/playtest.h"

namespace game {
namespace {

using namespace test;

enum Item : int { FirstAidManual = 1406, HuntersNotes = 1407 };

// The book itself only leaves the bag with a "-1"; the reader is told which skill it raised, and to what, from either
// of the bag's two learn buttons, and also when the skill was already as high as it goes.
TEST(SkillBook, ReadingOneSaysWhichSkillRoseAndToWhat) {
    const struct {
        Item book;
        SkillType skill;
        int before, after;
        std::string button, words;
    } cases[] = {
        {HuntersNotes, SkillType::Melee, 0, 1, "PanelItemTips/btn_learn", "近战 提升到 1/10"},
        {FirstAidManual, SkillType::treatment, 3, 4, "PanelActor/btn_learn", "医疗 提升到 4/10"},
        {HuntersNotes, SkillType::Melee, 10, 10, "PanelItemTips/btn_learn", "近战 已到顶 10/10"},
    };
    Playtest game = Playtest::newGame();
    for (const auto& [book, skill, before, after, button, words] : cases) {
        GameData::inst().playerData.skillpoints[static_cast<int>(skill)] = before;
        game.give(book);
        if (!game.isOpen(UIPanelType::Actor)) game.tap("btn_bag");
        game.tapSlot("grid_items", book);
        if (button.starts_with("PanelActor/")) game.tap("PanelItemTips/btn_return");
        game.tap(button);
        EXPECT_EQ(GameData::inst().getSkillPoints(skill), after) << book;
        EXPECT_TRUE(game.shows(words)) << words;
        game.screenshot(format("skill_book_{0}_{1}", book, before));
    }
}

}  // namespace
}  // namespace game
