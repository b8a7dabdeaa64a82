/*
 * Checks what the player wears and holds: swapping, wear and tear, reloading, choosing grenades,
 * and lights. Putting an item on takes it out of the bag, and taking it off gives it back under a
 * new stack number, so quick slots have to follow the new number. Attributes such as power and
 * defense are read after each change to show that they were worked out again. Bare hands have a
 * power of 5.
 */
#include "core/state/rules_test.h"

namespace test::small {
namespace {

using Equipment = RulesTest;
using Weapons = RulesTest;
using Lights = RulesTest;

TEST_F(Equipment, AWeaponFromAQuickSlotSwapsWithTheOneInHand) {
    wear(Axe);
    int knife = give(Knife)->id;
    data.setQuickItem(3, knife);
    EventLog log{M::EventUseItemChanged, M::EventItemDataRemoved, M::EventItemDataAdd,
                 M::EventQuickChange,    M::EventCancelLoadAmmo,  M::EventPlayerAttribChanged};
    data.setQuickItem(2, knife);
    // A stack sits in one quick slot at a time, so slot 3 is cleared before slot 2 takes it.
    EXPECT_EQ(log.take(), (Events{{10008, 3}, {10008, 2, knife}}));

    EXPECT_TRUE(data.useQuickItem(2));
    // The axe goes back to the bag as stack 3 and takes over quick slot 2 before the knife leaves
    // the bag.
    EXPECT_EQ(log.take(),
              (Events{{10002, 3, 1}, {10008, 2, 3}, {10015}, {10001, knife, -1, Knife}, {10000, 3, 1}, {9003}}));
    EXPECT_EQ(data.power(), 50);
    EXPECT_EQ(data.removeEquipmentItem(EnumEquipmentPos::weapon), 4);
    // The knife returns as stack 4, and the slot now points to it instead of the axe.
    EXPECT_EQ(player.quickItems[2], 4);
    EXPECT_EQ(data.power(), 5);
}

TEST_F(Equipment, RefusalsHaveTheirCodes) {
    int helmet = give(Helmet)->id;
    EXPECT_EQ(data.setEquipmentItem(404), -3);
    EXPECT_EQ(data.setEquipmentItem(give(Wood)->id), -1);
    // An empty position answers 0, but position 0 is refused with -2.
    EXPECT_EQ(data.removeEquipmentItem(6), 0);
    EXPECT_EQ(data.removeEquipmentItem(0), -2);
    EXPECT_FALSE(data.setQuickItem(4, helmet));
    EXPECT_FALSE(data.useQuickItem(-1));
    data.die();
    EXPECT_EQ(data.setEquipmentItem(helmet), -999999);
}

TEST_F(Equipment, ClothesProtectUntilHitsWearThemOut) {
    wear(Coat);
    wear(Helmet);
    EXPECT_EQ(data.attrib.defense, 7);
    EXPECT_EQ(data.attrib.weight, 25000);
    EXPECT_EQ(data.m_keepWarm, 5);
    EXPECT_EQ(data.m_waterproof, 1);
    // Without the helmet, the defense after the hits comes from the coat's remains alone.
    data.removeEquipmentItem(EnumEquipmentPos::Helmet);

    for (int hit = 0; hit < 30; ++hit) data.onHurt(1);
    EXPECT_TRUE(data.getEquipmentItem(Rags));
    EXPECT_EQ(data.attrib.defense, 1);
    EXPECT_TRUE(data.getStatus(StatusType::clothDamage));
}

TEST_F(Weapons, WearOutIntoTheirBrokenFormOrIntoNothing) {
    ItemPtr axe = wear(Axe);
    skill(SkillType::maintain) = 4;
    data.nearHit(false);
    data.nearHit(true);
    EXPECT_EQ(axe->durable, 120);
    EXPECT_EQ(player.strength, 297);

    EventLog log{M::EventWeaponRot, M::EventUseItemChanged};
    EXPECT_FALSE(data.decWeaponDurable());
    // The call answers true when the weapon breaks. The second use from 120 does it, so with this
    // skill a use costs at least 60.
    EXPECT_TRUE(data.decWeaponDurable());
    EXPECT_EQ(log.take(), (Events{{10039, 3}, {10000, 3}}));
    // The broken axe stays in hand and still adds 1 to bare hands; the knife below has no broken
    // form and leaves the hand empty.
    EXPECT_EQ(data.power(), 6);
    EXPECT_TRUE(data.getStatus(StatusType::weaponDamage));

    wear(Knife)->durable = 1;
    EXPECT_TRUE(data.decWeaponDurable());
    EXPECT_FALSE(data.weaponInHand());
}

TEST_F(Weapons, TheStrongestIsPickedAndGunsOnlyOnRequest) {
    EXPECT_FALSE(data.getWeapon(true));
    for (int item : {Torch, Knife, Pistol, Axe}) give(item);
    EXPECT_EQ(data.getWeapon(false)->def, Knife);
    EXPECT_EQ(data.getWeapon(true)->def, Pistol);
}

TEST_F(Weapons, AGunReloadsFromOneStackAndReportsAnEmptyMagazine) {
    give(Cartridge, 13);
    ItemPtr pistol = wear(Pistol);
    EXPECT_FLOAT_EQ(data.hitRate(), 0.8f);
    for (auto [loaded, spare] : {std::pair{10, 5}, {7, 0}, {2, 0}}) {
        // Each round starts with 2 in a magazine of 10. The first takes 8 of 13 cartridges and
        // leaves 5, the second gets only those 5, and the third finds none.
        pistol->np0 = 2;
        data.loadAmmo();
        EXPECT_EQ(pistol->np0, loaded);
        EXPECT_EQ(data.getAmmoCount(), spare);
    }
    EventLog log{M::EventAmmoChange, M::EventAmmoEmpty};
    for (bool fires : {true, true, false}) EXPECT_EQ(data.shoot(), fires);
    // The empty magazine is reported twice: right after the last shot and again when the trigger
    // is pulled in vain.
    EXPECT_EQ(log.take(), (Events{{10019}, {10019}, {10018}, {10018}}));
}

TEST_F(Weapons, TheGrenadeSelectionGoesRoundAndMovesOnWhenUsedUp) {
    for (int item : {Grenade, Wood, Grenade, Grenade}) give(item);
    EXPECT_EQ(data.getSelectedGrenade(), 1);
    for (auto [upward, selected] : {std::pair{true, 3}, {true, 4}, {true, 1}, {false, 4}, {false, 3}}) {
        data.switchGrenade(upward);
        EXPECT_EQ(data.getSelectedGrenade(), selected);
    }
    // Stack 3 is selected here. Using it up moves on to 4, then round to 1, and 0 means no
    // grenades are left.
    for (int next : {4, 1, 0}) {
        data.delItemByID(data.getSelectedGrenade(), 1, false);
        EXPECT_EQ(data.getSelectedGrenade(), next);
    }
}

TEST_F(Lights, TheLampUsesBatteriesAndThenGoesOut) {
    wear(Lamp);
    give(Battery);
    EventLog log{M::EventLightPowerChange, M::EventLightIsOn, M::EventShowMessage};
    data.setLightOn(true);
    passMinutes(3);
    EXPECT_EQ(log.take(), (Events{{10030, 1}, {10029, 2, 2}}));
    passMinutes(5);
    // The single battery is spent within eight minutes; the message comes before the lamp reports
    // itself off.
    EXPECT_EQ(log.take(), (Events{{20003, 1014}, {10030, 0, 1}}));
}

TEST_F(Lights, ATorchBurnsDownAndTakesItsAttackWithIt) {
    wear(Torch);
    EventLog log{M::EventWeaponLight, M::EventUseItemChanged};
    passMinutes(51);
    // The torch reports its remaining time only at certain marks, not every minute, and then
    // vanishes from the hand.
    EXPECT_EQ(log.take(), (Events{{10035, 50}, {10035, 10}, {10035}, {10000, 3, 1}}));
    EXPECT_TRUE(player.items.empty());
    EXPECT_EQ(data.power(), 5);
}

}  // namespace
}  // namespace test::small
