#include <gmock/gmock.h>

#include "support/app/playtest.h"

namespace game {
namespace {

using namespace test;

enum Item : int { FirstAidManual = 1406, HuntersNotes = 1407 };

// The book itself only leaves the bag with a "-1"; the reader is told which skill it raised, and to what, from either
// of the bag's two learn buttons.
TEST(SkillBook, ReadingOneSaysWhichSkillRoseAndToWhat) {
    const struct {
        Item book;
        SkillType skill;
        int before;
        std::string button;
    } cases[] = {
        {HuntersNotes, SkillType::Melee, 0, "PanelItemTips/btn_learn"},
        {FirstAidManual, SkillType::treatment, 3, "PanelActor/btn_learn"},
    };
    Playtest game = Playtest::newGame();
    for (const auto& [book, skill, before, button] : cases) {
        GameData::inst().playerData.skillpoints[static_cast<int>(skill)] = before;
        game.give(book);
        if (!game.isOpen(UIPanelType::Actor)) game.tap("btn_bag");
        game.tapSlot("grid_items", book);
        if (button.starts_with("PanelActor/")) game.tap("PanelItemTips/btn_return");
        game.tap(button);
        ASSERT_EQ(GameData::inst().getSkillPoints(skill), before + 1) << book;
        const std::string name = GameConfig::getStr(format("S_SKILLNAME_{0}", skill));
        EXPECT_TRUE(game.shows(format("{0} 提升到 {1}/{2}", name, before + 1, GameData::MaxSkillPoints))) << book;
        game.screenshot(format("skill_book_{0}", book));
    }
}

}  // namespace
}  // namespace game
