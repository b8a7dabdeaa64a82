#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// The loot window opens where the attack stick lies, when the search's bar has run; how long that takes varies (a
// sleepy player searches twice as long). A newcomer who taps where 全部拾取 will be, a little too soon, fires no round
// and breaks off no search: the window opens as the bar runs full, and his next tap takes all.
TEST(Searching, ATapMeantForTakeAllFiresNoRoundWhileTheBarRuns) {
    constexpr int Camp = 1, CampCrate = 1028, Rifle = 2022, RifleRound = 3002;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    GameData& data = GameData::inst();
    game.give(RifleRound, 20);
    data.setEquipmentItem(game.give(Rifle)->id);
    game.waitFor("the rifle in hand", [&] { return game.player().AnimState() == EPS_IDLE && data.weaponInHand(); });
    game.wait(1);

    game.use(CampCrate);
    game.waitForPanel(UIPanelType::Pick);
    const Vec2 takeAll = Rect::of(Target("btn_pickall").get()).screenArea().center();
    game.tap("PanelPick/btn_return");
    game.wait(1);

    const int loaded = data.weaponInHand()->np0;
    ASSERT_GT(loaded, 0) << "rounds in the rifle";
    game.use(CampCrate);
    ASSERT_TRUE(game.isOpen(UIPanelType::PickProgress)) << "the search's bar";
    for (const float after : {0.2f, 0.8f}) {
        game.wait(0.2f);
        tapAt(takeAll);
        game.wait(0.4f);
        EXPECT_EQ(data.weaponInHand()->np0, loaded)
            << "rounds in the rifle after a tap " << after << " s into the search";
        EXPECT_TRUE(game.isOpen(UIPanelType::PickProgress) || game.isOpen(UIPanelType::Pick))
            << "the search was broken off by a tap " << after << " s into it";
    }
    game.waitForPanel(UIPanelType::Pick, 5);
    game.tap("btn_pickall");
    EXPECT_FALSE(game.isOpen(UIPanelType::Pick)) << "take all";
}

}  // namespace
}  // namespace test
