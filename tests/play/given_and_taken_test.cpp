#include "core/config/game_config.h"
#include "home_test.h"
#include "support/ui_driver.h"
#include "ui/framework/panel_message.h"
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

// Of two crates in reach, the one he has emptied gives the first button up to the one that still holds something: a
// thumb that taps the big button out of habit opens what can be taken, not a spent crate's dimmed button.
TEST(FirstButton, GoesToTheCrateThatStillHoldsSomethingNotToTheOneEmptied) {
    constexpr int Camp = 1, Emptied = 1054, Full = 1055;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    const auto inReach = [](int id) {
        return std::ranges::any_of(OperationIconControl::enterList, [&](const auto& point) { return point->id == id; });
    };
    game.use(Emptied);
    game.waitForPanel(UIPanelType::Pick, 15);
    game.tap("btn_pickall");
    game.readGuide();
    ASSERT_FALSE(game.isOpen(UIPanelType::Pick));
    const MapObjInfo& one = *GameConfig::getMapObjInfo(Emptied);
    const MapObjInfo& other = *GameConfig::getMapObjInfo(Full);
    const Vec3 between = (Vec3{one.x, one.y, one.z} + Vec3{other.x, other.y, other.z}) * 0.5f;
    game.steerUntil(between - game.position(), [&] { return inReach(Full); });
    game.wait(0.5f);
    ASSERT_TRUE(inReach(Emptied)) << "both crates are in reach, the emptied one since he searched it";
    game.screenshot("first_button_crates");
    game.tap("btn_opbtn0");
    game.waitFor(
        "the search", [&] { return game.isOpen(UIPanelType::Pick) || game.shows("s_Emptybox"); }, 15);
    EXPECT_TRUE(game.isOpen(UIPanelType::Pick)) << "the first button searched the emptied crate again";
}

// The training's crate and the potatoes that the radio's step hands over as the stick comes out of it are told
// apart: the line of what the crate gave lists what its window showed, and the potatoes have a line of their own.
TEST(GivenApart, TheCratesLineHoldsOnlyWhatTheCrateHeld) {
    Playtest game = Playtest::training();
    game.emptyTheTrainingCrate();
    runFrames();
    game.screenshot("given_apart_crate");
    std::vector<std::string> lines;
    for (const Ref<Text> line : PanelMessage::inst->object().getAllInChildren<Text>()) {
        if (line->object().isActive()) lines.push_back(line->text());
    }
    const auto holds = [](const std::string& line, const char* words) { return line.find(words) != std::string::npos; };
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const auto& line) { return line == "烤土豆\u00a0+2"; }));
    for (const std::string& line : lines)
        EXPECT_FALSE(holds(line, "罐头") && holds(line, "烤土豆"))
            << "one line for the crate and the radio's gift: " << line;
}

}  // namespace
}  // namespace test::home
