#include <gmock/gmock.h>

#include "core/state/game_data.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

constexpr int Outpost = 5, OutpostBench = 5021, BenchToolbox = 5044, FindTheKey = 2040;
constexpr int Scrap = 10008, Wood = 10001, Leather = 10011, Machete = 2014;

// A newcomer met the outpost's bench, and the machete it makes, only after the road to the town: the task that sends
// him down that road names the bench, and the bench it names offers the machete.
TEST(TheOutpostBench, TheTaskForTheRoadNamesItAndItOffersTheMachete) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
    game.travelTo(Outpost);
    game.clearCreatures();
    data.setTask(FindTheKey, 0);
    game.readGuide();
    game.tap("btn_task");
    game.waitForPanel(UIPanelType::Actor);
    game.waitFor("the task's words", [] { return !textOf("PanelActor/txt_taskdesc").empty(); });
    EXPECT_THAT(textOf("PanelActor/txt_taskdesc"), testing::HasSubstr("停机坪南边的工作台能打砍刀"));
    game.screenshot("outpost_bench_task");
    game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));

    game.teleportTo(OutpostBench);
    game.use(OutpostBench);
    game.waitForPanel(UIPanelType::Make);
    std::vector<std::string> offered;
    for (const auto& recipe : Target("Makeitemlistview").get().getAllInChildren<GridComponent>()) {
        tap(recipe->object());
        offered.push_back(textOf("sel_itemname"));
    }
    EXPECT_THAT(offered, testing::Contains("砍刀")) << "the bench by the helipad offers the machete";
}

// A newcomer who comes to the outpost with what a new game gave him, and does what the task says, makes the machete at
// the bench: the toolbox beside it holds what the recipe needs, and nothing else on the way to the town gave newcomers
// the leather.
TEST(TheOutpostBench, TheToolboxBesideItHoldsWhatTheMacheteNeeds) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
    game.travelTo(Outpost);
    game.clearCreatures();
    ASSERT_EQ(data.getItemCount(Scrap) + data.getItemCount(Leather), 0);
    game.teleportTo(OutpostBench);
    game.walkTo(BenchToolbox);
    game.screenshot("outpost_bench_toolbox_in_reach");
    game.use(BenchToolbox);
    game.waitForPanel(UIPanelType::Pick, 10);
    game.screenshot("outpost_bench_toolbox");
    game.tap("btn_pickall");
    EXPECT_GE(data.getItemCount(Scrap), 6);
    EXPECT_GE(data.getItemCount(Leather), 1);
    EXPECT_GE(data.getItemCount(Wood), 1);

    game.teleportTo(OutpostBench);
    game.use(OutpostBench);
    game.waitForPanel(UIPanelType::Make);
    for (const auto& recipe : Target("Makeitemlistview").get().getAllInChildren<GridComponent>()) {
        tap(recipe->object());
        if (textOf("sel_itemname") == "砍刀") break;
    }
    ASSERT_EQ(textOf("sel_itemname"), "砍刀");
    hold("btn_make", 4.2f);
    game.screenshot("outpost_bench_machete");
    EXPECT_EQ(data.getItemCount(Machete), 1) << "scrap " << data.getItemCount(Scrap) << ", leather "
                                             << data.getItemCount(Leather) << ", wood " << data.getItemCount(Wood);
}

}  // namespace
}  // namespace test
