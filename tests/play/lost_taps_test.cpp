#include <gtest/gtest.h>

#include <utility>

#include "core/script/game_function.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

Object& radioBox() { return *UIManager::inst().findOpen(UIPanelType::Guide)->object().find("sheet"); }

// Over the main screen the radio's box lies on the buttons that swap the weapon and roll. A hurried reader taps on at
// one spot until the radio has done, and once more just after: the tap that ends its speech and the one that follows
// are his taps for the radio, and neither may swap or roll.
TEST(Radio, TheTapsThatEndItsSpeechRollNobody) {
    Playtest game = Playtest::training();
    for (const char* under : {"btn_roll", "btn_weaponswitch"}) {
        GameFunction::inst().run({}, ActionFunctionInfo::parseLines("GUIDE(1)"));
        game.waitForPanel(UIPanelType::Guide);
        const Vec2 spot = Rect::of(Target(under).get()).screenArea().center();
        ASSERT_TRUE(Rect::of(radioBox()).screenArea().contains(spot)) << under << " does not lie under the radio";
        const ItemPtr weapon = GameData::inst().weaponInHand();
        for (int taps = 0; game.isOpen(UIPanelType::Guide); ++taps) {
            ASSERT_LT(taps, 40) << "the radio never had done";
            game.waitUntilTheGuideIsRead();
            tapAt(spot);
        }
        float waited = 0;
        for (float after : {0.1f, 0.4f, 0.8f}) {
            game.wait(after - std::exchange(waited, after));
            tapAt(spot);
            EXPECT_NE(game.player().AnimState(), EPS_ROLL) << "a tap " << after << " s after the radio rolled him";
        }
        game.wait(1);
        EXPECT_EQ(GameData::inst().weaponInHand(), weapon) << "a tap after the radio swapped his weapon";
        EXPECT_NE(game.player().AnimState(), EPS_ROLL);
    }
    game.tap("btn_roll");
    EXPECT_EQ(game.player().AnimState(), EPS_ROLL) << "a tap on purpose a while after";
}

bool actsOnATap(const PlayerControl& player) {
    const auto state = player.AnimState();
    return state == EPS_ATTACK || state == EPS_PUSH || state == EPS_ROLL;
}

// The loot window covers the screen, and a walker that bites him under it shuts it, so that he can fight back. His
// finger was on its way to 全部拾取, which lies over the attack stick: the tap that lands as the window goes is lost,
// and must do nothing there. He swings once the screen is back in sight.
TEST(Looting, ATapAsABlowShutsTheLootWindowLandsOnNothingUnderIt) {
    constexpr int Camp = 1, CampCrate = 1028, Walker = 105;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.use(CampCrate);
    game.waitForPanel(UIPanelType::Pick);
    const Vec2 spot = Rect::of(Target("btn_pickall").get()).screenArea().center();
    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> walker = Monster::create(Walker, game.position() + ahead * 1.5f, lookRotation(-ahead));
    walker->disturb(PlayerControl::mainPlayer);
    game.waitFor(
        "the blow to shut the window", [&] { return !game.isOpen(UIPanelType::Pick); }, 20);
    for (float after : {0.15f, 0.3f}) {
        game.wait(0.05f);
        Finger finger(spot);
        game.wait(after - 0.05f);
        EXPECT_FALSE(actsOnATap(game.player())) << "a tap " << after << " s after the blow acted under 全部拾取";
    }
    game.wait(0.5f);
    game.tap("attackjoy");
    game.waitFor(
        "his blow or shove", [&] { return actsOnATap(game.player()); }, 2);
}

// The ✕ of the loot window lies over the minimap. His tap on it shuts the window and nothing else; and when the
// window goes by itself as his finger comes down (a walker has shoved him off the crate), the tap meant for the ✕
// opens no map either. A tap on purpose, a moment later, does.
TEST(Looting, TheTapMeantForTheLootWindowsCrossOpensNoMapUnderIt) {
    constexpr int Camp = 1, CampCrate = 1028;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    const auto openTheCrate = [&] {
        game.use(CampCrate);
        game.waitForPanel(UIPanelType::Pick);
        const Ref<Object> cross = UIManager::inst().findOpen(UIPanelType::Pick)->object().findDeep("btn_return");
        const Vec2 spot = Rect::of(*cross).screenArea().center();
        EXPECT_TRUE(Rect::of(Target("btn_minimap").get()).screenArea().contains(spot)) << "the ✕ lies off the minimap";
        return spot;
    };
    const auto mapOpened = [&] {
        game.wait(1);
        const bool opened = game.isOpen(UIPanelType::Map);
        if (opened) UIManager::inst().findOpen(UIPanelType::Map)->close();
        game.wait(0.5f);
        return opened;
    };
    for (int held : {0, 3, 8}) {
        const Vec2 spot = openTheCrate();
        {
            Finger finger(spot);
            runFrames(held);
        }
        EXPECT_FALSE(mapOpened()) << "the ✕ held " << held << " frames opened the map";
        EXPECT_FALSE(game.isOpen(UIPanelType::Pick));
    }
    for (float after : {0.0f, 0.1f, 0.3f}) {
        const Vec2 spot = openTheCrate();
        const Vec3 off = game.position() - game.player().object().forward() * 6.0f;
        game.player().setPosAndRotate(off, game.player().object().eulerAngles());
        game.waitFor(
            "the window to go", [&] { return !game.isOpen(UIPanelType::Pick); }, 2);
        game.wait(after);
        tapAt(spot);
        EXPECT_FALSE(mapOpened()) << "a tap " << after << " s after the window went opened the map";
        game.teleport(off + game.player().object().forward() * 5.0f);
    }
    game.tap("btn_minimap");
    EXPECT_TRUE(game.isOpen(UIPanelType::Map)) << "a tap on purpose";
}

// 全部拾取 empties the loot window and shuts it, which his finger did not ask for: his next tap, meant for the ✕ that
// lay over the minimap a moment ago, opens no map. A tap on purpose, a moment later, does.
TEST(Looting, TheTapThatFollowsTakeAllOpensNoMapUnderTheCross) {
    constexpr int Camp = 1, CampCrate = 1028;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.use(CampCrate);
    game.waitForPanel(UIPanelType::Pick);
    const Ref<Object> cross = UIManager::inst().findOpen(UIPanelType::Pick)->object().findDeep("btn_return");
    const Vec2 spot = Rect::of(*cross).screenArea().center();
    ASSERT_TRUE(Rect::of(Target("btn_minimap").get()).screenArea().contains(spot)) << "the ✕ lies off the minimap";
    game.tap("btn_pickall");
    ASSERT_FALSE(game.isOpen(UIPanelType::Pick)) << "take all shuts the window";
    game.wait(0.25f);
    tapAt(spot);
    game.wait(1);
    EXPECT_FALSE(game.isOpen(UIPanelType::Map)) << "a tap 0.25 s after 全部拾取 opened the map";
    game.tap("btn_minimap");
    EXPECT_TRUE(game.isOpen(UIPanelType::Map)) << "a tap on purpose";
}

}  // namespace
}  // namespace test
