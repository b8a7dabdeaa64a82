#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// The durability that one use or one hit costs.
constexpr int WearPerUse = 100;
/// Where a hit lands: on the clothes below the first share, on the armour below the second, else on the helmet.
constexpr float ClothesShare = 0.5f, ArmorShare = 0.75f;

bool isEquipmentSlot(int slot) { return slot >= 0 && slot < PlayerData::EquipmentCount; }
int quickSlotOf(const PlayerData& player, int serial) {
    auto found = std::ranges::find(player.quickItems, serial);
    return found == player.quickItems.end() ? -1 : static_cast<int>(found - player.quickItems.begin());
}

/// The item in that slot, if it is one that wears.
ItemPtr wearingItem(const GameData& data, int slot) {
    ItemPtr worn = data.getEquipmentItemWithIndex(slot);
    const ItemInfo* info = infoOf(worn);
    return info && info->durable > 0 ? worn : nullptr;
}

/// Null when the item has no worn-out form.
ItemPtr wornOutForm(GameData& data, const ItemData& item) {
    auto remains = std::make_shared<ItemData>(data.getNewItemSn(), item.info()->rot, 1);
    return remains->info() ? remains : nullptr;
}

}  // namespace

int GameData::setEquipmentItem(int bagitemid) {
    if (isDead()) return PlayerIsDead;
    ItemPtr stack = getItemData(bagitemid);
    if (!stack) return NoStackToWear;
    if (!stack->info()) return NoItemDefinition;
    int slot = stack->info()->getEquipmentPos();
    if (!isEquipmentSlot(slot)) return NotWearable;

    bool isWeaponSlot = slot == EnumEquipmentPos::weapon;
    if (isWeaponSlot) curWeaponFromQuickItem = quickSlotOf(playerData, bagitemid);
    // What he puts on or takes off moves between the bag and his body without a toast: he has lost or gained nothing.
    int displaced = 0;
    if (ItemPtr old = playerData.eqitems[slot]; old && old->id >= 0) {
        displaced = pushItem(*old, false);
        if (isWeaponSlot) setQuickItem(curWeaponFromQuickItem, displaced);
    }
    playerData.eqitems[slot] = stack;
    if (isWeaponSlot) cancelLoadAmmo();
    removeItem(bagitemid, false);
    announce(GameMessage::EventUseItemChanged, slot, 1);
    recalculationAttr();
    return displaced;
}

int GameData::removeEquipmentItem(int qidx) {
    if (isDead()) return PlayerIsDead;
    if (!isEquipmentSlot(qidx)) return 0;
    ItemPtr worn = playerData.eqitems[qidx];
    if (!worn || worn->id == 0) return NothingWorn;

    int serial = pushItem(*worn, false);
    playerData.eqitems[qidx] = nullptr;
    announce(GameMessage::EventUseItemChanged, qidx, 1);
    recalculationAttr();
    if (qidx == EnumEquipmentPos::weapon) setQuickItem(curWeaponFromQuickItem, serial);
    return serial;
}

ItemPtr GameData::getEquipmentItem(int def) const {
    for (const ItemPtr& worn : playerData.eqitems) {
        if (worn && worn->def == def) return worn;
    }
    return nullptr;
}

ItemPtr GameData::getEquipmentItemWithIndex(int idx) const {
    return isEquipmentSlot(idx) ? playerData.eqitems[idx] : nullptr;
}

bool GameData::setQuickItem(int qidx, int bagitemid) {
    if (!PlayerData::isQuickSlot(qidx)) return false;
    auto store = [this](int slot, int serial) {
        playerData.quickItems[slot] = serial;
        announce(GameMessage::EventQuickChange, slot, serial);
    };
    for (int slot = 0; slot < PlayerData::QuickItemMaxCount; ++slot) {
        if (playerData.quickItems[slot] == bagitemid) store(slot, 0);
    }
    store(qidx, bagitemid);
    return true;
}

bool GameData::useQuickItem(int idx) {
    if (!PlayerData::isQuickSlot(idx)) return false;
    const ItemPtr item = getItemData(playerData.quickItems[idx]);
    if (!item) return false;
    const bool used = useItem(item->id);
    // Bottles do not stack, so a slot of water would empty with every bottle drunk: what is eaten or drunk to the
    // end hands its slot on to another stack of its kind that no slot holds yet.
    if (!getItemData(playerData.quickItems[idx]) && item->info() && item->info()->canEat()) {
        const ItemPtr next = firstRecord(playerData.items, [&](const ItemData& stack) {
            return stack.def == item->def && quickSlotOf(playerData, stack.id) < 0;
        });
        if (next) setQuickItem(idx, next->id);
    }
    return used;
}

bool GameData::decWeaponDurable() {
    constexpr int slot = EnumEquipmentPos::weapon;
    ItemPtr weapon = wearingItem(*this, slot);
    if (!weapon) return false;
    float share = 1 - skillEffect(*this, SkillType::maintain, GameConfig::SkillAttrib_maintain);
    weapon->durable = safeSub(weapon->durable, std::max(1, roundToInt(share * WearPerUse)));
    if (weapon->durable > 0) return false;

    ItemPtr remains = wornOutForm(*this, *weapon);
    if (remains) {
        remains->np0 = weapon->np0;
        remains->np1 = weapon->np1;
        remains->np2 = weapon->np2;
    }
    playerData.eqitems[slot] = remains;
    announce(GameMessage::EventWeaponRot, slot);
    announce(GameMessage::EventUseItemChanged, slot, 0);
    recalculationAttr();
    return true;
}

bool GameData::decEquipmentDurable(int pos, int v) {
    ItemPtr worn = wearingItem(*this, pos);
    if (!worn) return false;
    worn->durable = safeSub(worn->durable, v);
    if (worn->durable <= 0) {
        playerData.eqitems[pos] = wornOutForm(*this, *worn);
        announce(GameMessage::EventUseItemChanged, pos, 0);
    }
    return true;
}

void GameData::decClothesDurable(int /*v*/) {
    float where = Random::value();
    if ((where < ClothesShare && decEquipmentDurable(EnumEquipmentPos::clothes, WearPerUse)) ||
        (where < ArmorShare && decEquipmentDurable(EnumEquipmentPos::armor, WearPerUse)) ||
        decEquipmentDurable(EnumEquipmentPos::Helmet, WearPerUse)) {
        recalculationAttr();
    }
}

bool GameData::decItemDurable(int itemid, int val) {
    ItemPtr stack = getItemData(itemid);
    if (!stack || stack->durable <= 0) return false;
    stack->durable = safeSub(stack->durable, val);
    const ItemInfo* info = stack->info();
    if (stack->durable <= 0 && info && GameConfig::getItemInfo(info->rot)) {
        removeItem(itemid, true);
        addItem(info->rot, 1, true);
    }
    return true;
}

}  // namespace game
