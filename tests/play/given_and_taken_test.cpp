#include "home_test.h"
#include "support/ui_driver.h"
#include "world/creatures/npc_control.h"

namespace test::home {
namespace {

constexpr int CampLeader = 2, PlotOpened = 21;

class GivenInTalk : public HomeTest {
protected:
    GivenInTalk() : HomeTest({.map = 1}) {}
};

// What a person hands over in a talk reads in the talk itself, and stays there while the player reads on: a line that
// passed over the top of the screen while he read her words went unseen.
TEST_F(GivenInTalk, WhatTheCampLeaderGivesForThePlotStaysInHerTalk) {
    build(Plot, Site);
    data.getNpcData(CampLeader)->CurrentTalkLine = PlotOpened;
    game.walkTo(findLive(NPCControl::npcs, CampLeader)->object());
    game.useNearest();
    game.waitForPanel(UIPanelType::NPCTalk);
    game.waitFor("the choices", [] { return canTap("panelNPCTalk-select-1/btn_choice"); });
    game.tap("panelNPCTalk-select-1/btn_choice");
    ASSERT_EQ(data.getItemCount(PotatoSeed), 3);
    game.wait(6);
    game.screenshot("talk_given");
    ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    EXPECT_TRUE(game.shows("土豆种薯 +3  番茄种子 +2  肥料 +3"));
}

}  // namespace
}  // namespace test::home
