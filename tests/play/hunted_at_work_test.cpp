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

namespace test {
namespace {

using namespace game;

constexpr int Town = 4, StationCabinet = 4004, Key = 9001, Spitter = 107;

// A newcomer took the armoury's key out of the police station's cabinet four times over, and each time the window shut
// as he tapped to take it: a spitter outside the station's back wall, which could neither reach him nor get in, began
// its chase again and again as it paced along the wall. Only a chase that can come at him shuts the window he works in.
TEST(HuntedAtWork, NotByWhatAWallKeepsFromHim) {
    Playtest game = Playtest::newGame({.map = Town});
    game.clearCreatures();
    game.skipToHour(10);
    game.walkTo(StationCabinet);
    game.use(StationCabinet);
    game.waitForPanel(UIPanelType::Pick);
    const int health = GameData::inst().playerData.hp;
    const Ref<MonsterBase> spitter = Monster::create(Spitter, {33, game.position().y, 17.5f}, {});
    bool hunts = false;
    for (const double end = Time::preciseNow() + 20; Time::preciseNow() < end;) {
        game.wait(0.1f);
        hunts = hunts || spitter->target();
        ASSERT_TRUE(game.isOpen(UIPanelType::Pick))
            << "the window shut, the spitter " << distanceOnGround(spitter->object().position(), game.position())
            << " m off beyond the wall";
    }
    game.screenshot("hunted_beyond_the_wall");
    EXPECT_TRUE(hunts) << "the spitter never went after him: the case is not met";
    EXPECT_EQ(GameData::inst().playerData.hp, health);
    game.tap("btn_pickall");
    game.readGuide();
    EXPECT_EQ(GameData::inst().getItemCount(Key), 1);
}

}  // namespace
}  // namespace test
