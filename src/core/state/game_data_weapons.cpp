/*
 * Picks the best weapon in the bag, loads and fires the one in hand, and keeps the grenade
 * selection valid. A gun's `np0` holds what is loaded, while `m_curAmmoCount` caches what the bag
 * still holds for it, so loading ends with a recount. Changes reach the rest of the game as
 * announced messages.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

ItemPtr GameData::getWeapon(bool gun) const {
    ItemPtr best;
    for (const auto& [id, stack] : playerData.items) {
        const ItemInfo* info = stack->info();
        if (!info || !(gun ? info->isWeapon() : info->isNearWeapon())) continue;
        if (!best || info->p0() > best->info()->p0()) best = stack;
    }
    return best;
}

void GameData::recalculationAmmoCount() {
    const ItemInfo* weapon = infoOf(weaponInHand());
    // The cache is updated in either case, but with no weapon in hand it drops to 0 without a
    // message.
    int old = std::exchange(m_curAmmoCount, weapon ? getItemCount(weapon->p2()) : 0);
    if (weapon && m_curAmmoCount != old) announce(GameMessage::EventAmmoChange);
}

void GameData::loadAmmo() {
    ItemPtr gun = weaponInHand();
    const ItemInfo* info = infoOf(gun);
    ItemPtr cartridges = info && gun->np0 < info->p3() ? getItemDataByDef(info->p2()) : nullptr;
    if (cartridges && cartridges->count > 0) {
        // With room for 30, 12 loaded and 10 in the bag, min(18, 10) moves 10 and leaves 22
        // loaded.
        int loaded = std::min(safeSub(info->p3(), gun->np0), cartridges->count);
        takeFromBag(*this, *cartridges, loaded);
        gun->np0 = safeAdd(gun->np0, loaded);
        recalculationAmmoCount();
    }
    announce(GameMessage::EventLoadAmmo);
}

void GameData::cancelLoadAmmo() {
    announce(GameMessage::EventCancelLoadAmmo);
    recalculationAmmoCount();
}

bool GameData::shoot() {
    ItemPtr gun = weaponInHand();
    if (!gun) return false;
    // Read before the decrement, so the last cartridge still returns true and also raises
    // `EventAmmoEmpty`; an empty magazine raises only that message and returns false.
    bool fired = gun->np0 > 0;
    if (fired) {
        --gun->np0;
        announce(GameMessage::EventAmmoChange);
        decWeaponDurable();
    }
    if (gun->np0 <= 0) announce(GameMessage::EventAmmoEmpty);
    return fired;
}

void GameData::switchGrenade(bool pre) {
    if (isDead()) return;
    // If the selected stack has left the bag, or the search from it yields 0, a second search
    // starts from 0.
    int next = getItemData(m_grenadeItemId) ? nextOfKind(*this, ITEMTYPE_GRENADE, m_grenadeItemId, pre) : 0;
    m_grenadeItemId = next != 0 ? next : nextOfKind(*this, ITEMTYPE_GRENADE, 0, pre);
    announce(GameMessage::EventGenateSelect);
}

void GameData::checkGrenade(int itemid, int count, const ItemInfo* info) {
    // Clearing comes first so that the test below can pick a successor in the same call.
    if (count == 0 && itemid == m_grenadeItemId) {
        m_grenadeItemId = 0;
        announce(GameMessage::EventGenateSelect);
    }
    if (info && m_grenadeItemId == 0 && info->itemType == ITEMTYPE_GRENADE) switchGrenade(false);
}

}  // namespace game
