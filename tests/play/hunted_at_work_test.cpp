#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/app/playtest.h"
#include "ui/framework/ui_helper.h"
#include "world/creatures/monster.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, CampCrate = 1028, CampFire = 1001, Walker = 105, Wolf = 104;

GameData& data() { return GameData::inst(); }

struct Work {
    const char* name;
    int thing;
    UIPanelType panel;
    int creature;
};

void PrintTo(const Work& work, std::ostream* out) { *out << work.name; }

class HuntedAtWork : public testing::TestWithParam<Work> {};

// A newcomer searched an ammo box and read the loot window that covered the screen; a second infected came up under
// it, bit him to 35 and only then shut it. The window that he works in closes as a chase after him begins, and the
// screen says what comes, so that he meets it with his full health and his weapon raised.
TEST_P(HuntedAtWork, TheWindowClosesAsTheChaseBeginsAndSaysWhatComes) {
    constexpr float Off = 6;  // in sight, and on screen
    const auto& [name, thing, panel, creature] = GetParam();
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(thing);
    game.use(thing);
    game.waitForPanel(panel);
    const int health = data().playerData.hp;

    // From behind him, away from what he works at, which hides him from what is beyond it.
    const Vec3 behind = -game.player().object().forward();
    const Ref<MonsterBase> hunter = Monster::create(creature, game.position() + behind * Off, lookRotation(-behind));
    game.waitFor(
        "the window to close or a bite", [&] { return !game.isOpen(panel) || data().playerData.hp < health; }, 20);
    const float apart = distanceOnGround(hunter->object().position(), game.position());
    game.wait(0.2f);
    game.screenshot(format("hunted_at_{0}", name));
    EXPECT_EQ(data().playerData.hp, health) << "bitten under the window, " << apart << " m apart";
    EXPECT_FALSE(game.isOpen(panel));
    EXPECT_GT(apart, 3) << "no time to raise his weapon";
    EXPECT_TRUE(game.shows(tr("s_hunted", GameConfig::getMonsterInfo(creature)->name)));
    game.tap("attackjoy");
    game.waitFor(
        "his blow", [&] { return game.player().AnimState() == EPS_ATTACK || game.player().AnimState() == EPS_PUSH; },
        2);
}

INSTANTIATE_TEST_SUITE_P(Played, HuntedAtWork,
                         testing::Values(Work{"crate", CampCrate, UIPanelType::Pick, Walker},
                                         Work{"crate_wolf", CampCrate, UIPanelType::Pick, Wolf},
                                         Work{"fire", CampFire, UIPanelType::Save, Walker}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
