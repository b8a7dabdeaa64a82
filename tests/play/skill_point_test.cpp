#include <gtest/gtest.h>

#include "support/app/playtest.h"

namespace game {
namespace {

using namespace test;

// A point that the experience has just paid for is said on the main screen, with where to spend it, and the 技能
// button leads to it; experience that crosses no point says nothing.
TEST(SkillPoint, OneJustEarnedIsToldAndTheSkillsButtonLeadsToIt) {
    Playtest game = Playtest::newGame();
    GameData& data = GameData::inst();
    const int price = GameConfig::exp2skillpoint;
    data.setExp(price - 2);

    data.incExp(1);
    game.wait(0.5f);
    EXPECT_FALSE(game.shows("获得技能点")) << "no point crossed yet";

    data.incExp(1);
    game.wait(0.5f);
    EXPECT_EQ(data.exp(), price);
    EXPECT_TRUE(game.shows("获得技能点")) << "the point earned is told";
    EXPECT_TRUE(game.shows("技能 按钮")) << "and where to spend it";
    game.screenshot("skill_point_told");

    game.tap("btn_map");
    game.tap("tab_skill");
    EXPECT_TRUE(game.shows("可用技能点"));
    game.screenshot("skill_point_panel");
}

}  // namespace
}  // namespace game
