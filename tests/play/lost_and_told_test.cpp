#include <gtest/gtest.h>

#include <optional>

#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, CampCrate = 1028, Walker = 105;

// A newcomer at a body tapped 全部拾取 as a wolf that was already on him bit him: the window shut under his finger,
// nothing came into his bag, and nothing said why. A blow that shuts the window he takes things from says so, and that
// what he did not take still lies where it was; whether his finger came down before the blow or a moment after, the
// crate keeps it all.
TEST(ShutAtABlow, TheLootWindowSaysThatWhatWasNotTakenIsStillThere) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    for (const bool pressedBeforeTheBlow : {true, false}) {
        const std::string way = pressedBeforeTheBlow ? "pressed before the blow" : "tapped after it";
        game.use(CampCrate);
        game.waitForPanel(UIPanelType::Pick);
        const int held = GameData::inst().itemsWeight();
        const Vec2 takeAll = Rect::of(Target("btn_pickall").get()).screenArea().center();
        // Its chase was said before the window opened; now it only bites.
        const Vec3 ahead = game.player().object().forward();
        const Ref<MonsterBase> biter = Monster::create(Walker, game.position() + ahead * 30.0f, {});
        {
            std::optional<Finger> finger;
            if (pressedBeforeTheBlow) finger.emplace(takeAll);
            game.wait(0.1f);
            game.player().damage(5, biter);
            game.wait(0.1f);
            EXPECT_FALSE(game.isOpen(UIPanelType::Pick)) << way;
            if (!pressedBeforeTheBlow) tapAt(takeAll);
        }
        game.clearCreatures();
        game.wait(0.2f);
        EXPECT_EQ(GameData::inst().itemsWeight(), held) << way;
        EXPECT_TRUE(game.shows("s_blowshut")) << way << ": the window went with no word of why";
        game.screenshot("shut_at_a_blow");
        game.wait(3);
    }
}

}  // namespace
}  // namespace test
