#include <gmock/gmock.h>

#include "core/state/game_data.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

constexpr int Outpost = 5, OutpostBench = 5021, FindTheKey = 2040;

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

}  // namespace
}  // namespace test
