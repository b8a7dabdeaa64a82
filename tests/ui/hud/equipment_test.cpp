/*
 * Plays through the weapon, grenade and lamp controls of the main screen and checks that screen,
 * player and item data agree. Items are given and equipped first, then buttons are tapped or a
 * finger is held, and results are read from the widgets and from the item's np0, which holds the
 * rounds in a gun and the power in a lamp. Waits are by condition where the length is not the
 * point, and by seconds where it is.
 */
#include "engine/media/speaker.h"
#include "hud_test.h"

namespace test::hud {
namespace {

/// Keeps the names of the sounds begun.
struct HeardSounds final : Speaker {
    void play(Voice, std::shared_ptr<const AudioClip> clip, bool, float) override { heard.push_back(clip->name()); }
    // Static because install() takes over the speaker object: the test keeps no pointer to it and
    // reads the names here.
    static inline std::vector<std::string> heard;
};

TEST_F(MainScreen, WeaponSwitchAlternatesBetweenTheLastTwo) {
    equip(Knife);
    equip(Axe);
    // The axe was equipped last, so the first switch goes back to the knife and further ones swap
    // the same two.
    for (int expected : {Knife, Axe, Knife}) {
        game.tap("btn_weaponswitch");
        EXPECT_EQ(inHand(), expected);
        EXPECT_TRUE(showsIconOf("img_weapon", expected));
    }
    // Neither of these two weapons takes ammunition, so its button must be gone.
    EXPECT_FALSE(isShown("btn_ammo"));
}

TEST_F(MainScreen, BadWeaponIsComplainedOfUntilItLeavesTheHand) {
    equip(BrokenWeapon);
    expectToast("s_badweapon");
    game.wait(2.1f);
    expectToast("s_badweapon");
    data.removeEquipmentItem(EnumEquipmentPos::weapon);
    // Drops complaints made while the weapon was still in hand, so those that follow can be told
    // apart from them.
    takeToasts();
    game.wait(2.1f);
    EXPECT_THAT(takeToasts(), testing::IsEmpty());
}

TEST_F(MainScreen, GunReloadsOnRequestAndWhenEmptyAndGivesWayWithoutAmmunition) {
    game.give(Knife);
    equip(Pistol);
    game.give(Cartridge, 3);
    // Rounds in the gun, then cartridges in the bag. A full gun refuses to reload; one shot later
    // the reload moves one cartridge, giving 8/2.
    EXPECT_EQ(textOf("ammonumber"), "8/3");
    game.tap("btn_ammo");
    expectToast("S_1012");

    data.shoot();
    game.tap("btn_ammo");
    game.waitForPanel(UIPanelType::LoadAmmo);
    game.screenshot("hud_reloading");
    game.waitFor("the reload", [&] { return !game.player().m_loadAmmo; });
    EXPECT_EQ(textOf("ammonumber"), "8/2");

    while (data.weaponInHand()->np0 > 0) data.shoot();
    // No tap this time: the empty gun reloads by itself and gets the 2 that are left.
    game.waitFor("the reload", [] { return textOf("ammonumber") == "2/0"; });

    while (data.weaponInHand()->np0 > 0) data.shoot();
    game.wait(0.2f);
    expectToast("S_1010");
    // With gun and bag both empty, the knife given at the start takes the gun's place.
    EXPECT_EQ(inHand(), Knife);
}

TEST_F(MainScreen, AGrenadeHeldUntilThePlayerHasGoneIsNotThrown) {
    game.give(Grenade, 1);
    Finger finger("joy_grenade");
    // The restart comes while the finger is still down, so the release below reaches a screen
    // whose player is gone. The grenade must remain in the bag.
    GameMessage::inst().dispatchEvent(GameMessage::EventRestart);
    game.waitFor("the player to go", [] { return !PlayerControl::mainPlayer; });
    finger.lift();
    game.waitForPanel(UIPanelType::Start);
    EXPECT_EQ(data.getItemCount(Grenade), 1);
}

TEST_F(MainScreen, GrenadeFliesOnReleaseUnlessCancelledOrPressedTooSoon) {
    game.tap("joy_grenade");
    expectToast("S_1011");
    game.give(Grenade, 2);
    game.give(FireBottle);
    // One step to the fire bottle and one back, so that the throws below use the grenades that are
    // counted.
    game.tap("btn_grenade_p");
    EXPECT_TRUE(showsIconOf("joy_grenade/knob", FireBottle));
    game.tap("btn_grenade_n");

    // The finger presses when it is made and lets go when the lambda ends, so whatever move does
    // happens during the hold.
    const auto aim = [&](const std::function<void(Finger&)>& move) {
        Finger finger("joy_grenade");
        move(finger);
    };
    aim([](Finger&) { EXPECT_FALSE(isShown("btn_grenade_cancel")) << "too soon"; });
    game.wait(1);
    // Let go over the cancel button: after 2 seconds, time enough for a throw, both grenades are
    // still there.
    aim([&](Finger& finger) {
        finger.moveTo("btn_grenade_cancel");
        game.screenshot("hud_grenade");
    });
    game.wait(2);
    EXPECT_EQ(data.getItemCount(Grenade), 2);
    EXPECT_FALSE(isShown("btn_grenade_cancel"));

    // Dragged away and released off the cancel button, which throws one.
    aim([](Finger& finger) { finger.moveBy({0, 70}); });
    game.waitFor("the throw", [&] { return data.getItemCount(Grenade) == 1; });
}

TEST_F(MainScreen, LampGaugeRunsDownWithThePowerAndADeadLampRests) {
    EXPECT_FALSE(isShown("flashlightswitch"));
    const ItemPtr lamp = game.give(Flashlight);
    // Little power on purpose, so that the lamp runs out within seconds. It is set before
    // equipping, so the gauge starts from 6.
    lamp->np0 = 6;
    data.setEquipmentItem(lamp->id);
    const float atFirst = part<Image>("img_power").fillAmount();
    EXPECT_FLOAT_EQ(atFirst, 6.0f / lamp->info()->p0());

    game.tap("flashlightswitch");
    EXPECT_TRUE(game.player().flashlightSwitch());
    game.wait(3);
    // Three seconds use up half of the 6, about one a second.
    EXPECT_NEAR(part<Image>("img_power").fillAmount() / atFirst, 0.5f, 0.05f);

    game.waitFor("the lamp to go out", [&] { return !data.getLightOn(); });
    EXPECT_FALSE(game.player().flashlightSwitch());
    game.wait(1);
    // A dead lamp cannot be lit: the toggle has to fall back to off and the data must stay dark.
    game.tap("flashlightswitch");
    EXPECT_FALSE(part<Toggle>("flashlightswitch").isOn());
    EXPECT_FALSE(data.getLightOn());
}

TEST_F(MainScreen, LampGaugeStandsWithThePowerWhileTheMapPausesTheGame) {
    const ItemPtr lamp = game.give(Flashlight);
    lamp->np0 = 6;
    data.setEquipmentItem(lamp->id);
    game.tap("flashlightswitch");
    game.wait(1);
    game.tap("btn_minimap");
    game.wait(0.5f);
    // Read with the map already open. Three seconds later neither power nor gauge may have moved;
    // a gauge running on its own clock would have sunk.
    const float before = part<Image>("img_power").fillAmount();
    const int power = lamp->np0;
    game.wait(3);
    EXPECT_EQ(lamp->np0, power);
    EXPECT_FLOAT_EQ(part<Image>("img_power").fillAmount(), before);
    game.tap("PanelMap/btn_return");
    game.wait(2);
    // Closing the map sets the drain going again, and the gauge has to agree with the power that
    // is left.
    EXPECT_LT(lamp->np0, power);
    EXPECT_NEAR(part<Image>("img_power").fillAmount(), static_cast<float>(lamp->np0) / lamp->info()->p0(), 0.05f);
}

TEST_F(MainScreen, ALitLampIsSwitchedOnAudiblyOnTheNextMapsScreen) {
    Speaker::install(std::make_unique<HeardSounds>());
    equip(Flashlight);
    game.tap("flashlightswitch");
    ASSERT_TRUE(data.getLightOn());
    game.wait(1);
    ASSERT_THAT(HeardSounds::heard, testing::Contains("light"));
    // Forgets the first switching, so the "light" found below can come just from the screen of the
    // new map.
    HeardSounds::heard.clear();
    game.travelTo(3);
    EXPECT_TRUE(part<Toggle>("flashlightswitch").isOn());
    EXPECT_TRUE(game.player().flashlightSwitch());
    EXPECT_THAT(HeardSounds::heard, testing::Contains("light"));
}

}  // namespace
}  // namespace test::hud
