/*
 * Burns down the two light sources, the lamp in the lighting slot and a burning weapon in the
 * hand. Both count their remaining charge in np0 and lose one per call, but only the lamp can be
 * refilled, from batteries in the bag.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

constexpr int LampWentOutMessage = 1014;
/// The minutes left at which a burning weapon shows that it is dying down.
constexpr int BurnStages[] = {50, 10, 0};

bool changeBattery(GameData& data, ItemData& lamp) {
    ItemPtr batteries = data.getItemDataByDef(GameConfig::BatteryItemDef);
    if (!lamp.info() || !batteries || batteries->count <= 0) return false;
    int fullCharge = lamp.info()->p0();
    lamp.np0 = fullCharge;
    data.delItemByID(batteries->id, 1, true);
    // Sent after the battery is taken, so the count it carries is what remains.
    announce(GameMessage::EventLightPowerChange, lamp.np0, fullCharge, data.getItemCount(GameConfig::BatteryItemDef));
    return true;
}

}  // namespace

void GameData::setLightOn(bool v) {
    if (v == playerData.lightIsOn) return;
    playerData.lightIsOn = v;
    announce(GameMessage::EventLightIsOn, v);
}

void GameData::checkLight() {
    if (!playerData.lightIsOn) return;
    if (ItemPtr lamp = getEquipmentItemWithIndex(EnumEquipmentPos::lighting)) {
        lamp->np0 = safeSub(lamp->np0, 1);
        // A lamp at 1 drops to 0 and is refilled in the same call, so the light does not flicker
        // off while a battery is left.
        if (lamp->np0 > 0 || changeBattery(*this, *lamp)) return;
    }
    // Also reached when no lamp is worn. The flag is set here and not through setLightOn, because
    // this event carries a second argument of 1.
    playerData.lightIsOn = false;
    announce(GameMessage::EventShowMessage, LampWentOutMessage);
    announce(GameMessage::EventLightIsOn, 0, 1);
}

void GameData::updateWeaponLight() {
    ItemPtr torch = weaponInHand();
    if (!torch || torch->np0 <= 0 || !isKind(*torch, ITEMTYPE_WEAPON_LIGHT)) return;
    int minutesLeft = --torch->np0;
    // Each stage is announced once, as the count lands on it: 51 drops to 50 and reports. Stage 0
    // is announced while the weapon is still in its slot.
    if (std::ranges::count(BurnStages, minutesLeft) > 0) announce(GameMessage::EventWeaponLight, minutesLeft);
    if (minutesLeft > 0) return;
    playerData.eqitems[EnumEquipmentPos::weapon] = nullptr;
    announce(GameMessage::EventUseItemChanged, EnumEquipmentPos::weapon, 1);
    recalculationAttr();
}

}  // namespace game
