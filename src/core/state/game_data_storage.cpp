/*
 * Moves items between the bag and storage objects and lets stored food spoil. The rules helpers do
 * the checking and moving, and the GameData methods add lookup and capacity. storagePushItem opens
 * the container, checks weight and count, takes the goods from the bag and fills existing stacks
 * before it adds a new one. A container's m_items has no value until it is opened, and its lastSec
 * is the moment up to which spoilage has been charged.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// The places of a storage object's row.
constexpr int CoolingParam = 0, CapacityParam = 1;

int spoilageRateIn(const GameData& data, const OPIconData& container) {
    int cooling = container.info() ? container.info()->paramAt(CoolingParam) : 0;
    // Cooling of 1 or more replaces the season's rate; the two are not combined.
    return cooling >= 1 ? NormalSpoilageRate - cooling : spoilageRate(data.playerData.m_season);
}

}  // namespace

std::shared_ptr<OPIconData> rules::openContainer(GameData& data, int storageid) {
    auto container = data.getOPIconData(storageid, true);
    if (!container->m_items) {
        container->m_items.emplace();
        // Spoilage is counted from the opening; an older lastSec would charge the first goods for
        // hours before they were there.
        container->lastSec = data.getGameTime();
    }
    return container;
}

StoreResult rules::checkStore(const ItemPtr& stack, int count, int freeGrams) {
    if (!stack) return NoSuchStack;
    // 64 bits keep the product below from overflowing. Weight is tested before the count: asking
    // for 5 out of 2 at 100 grams with 300 free gives NoRoom, not BadCount.
    std::int64_t gramsEach = stack->info() ? stack->info()->weight : 0;
    if (freeGrams < count * gramsEach) return NoRoom;
    return count >= 1 && count <= stack->count ? Stored : BadCount;
}

void rules::takeFromBag(GameData& data, const ItemData& stack, int count) {
    if (count < stack.count) {
        data.delItemByID(stack.id, count, true);
    } else {
        data.removeItem(stack.id, true);
    }
}

bool rules::takeIntoBag(GameData& data, ItemList& holder, int event, int holderId, int itemid, int count) {
    ItemPtr entry = findItem(holder, itemid);
    if (!entry || count < 1 || count > entry->count) return false;
    // Taking 3 of 10 leaves 7, and listeners are told 7; a 0 tells them that the entry is gone.
    int left = entry->count - count;
    data.pushItem(*entry->clone(itemid, count), true);
    if (left > 0) {
        entry->count = left;
    } else {
        std::erase(holder, entry);
    }
    announce(event, holderId, itemid, left);
    return true;
}

int rules::takeAllIntoBag(GameData& data, int storageid, const std::function<bool(const ItemData&)>& wanted) {
    auto container = data.getOPIconData(storageid, true);
    int moved = 0;
    // The body erases from m_items as it goes, so lastFirst has to hand out a list of its own.
    for (const ItemPtr& entry : lastFirst(container->items())) {
        if (!wanted(*entry)) continue;
        data.pushItem(*entry, true);
        announce(GameMessage::EventStorageItemData, storageid, entry->id, 0);
        if (container->m_items) std::erase(*container->m_items, entry);
        ++moved;
    }
    return moved;
}

// The caller has to put the result into a list: the old entry is erased here, but the new one,
// with the same count, is not added.
ItemPtr rules::transformEntry(OPIconData& container, const ItemPtr& entry, int def) {
    // Drawn while the old entry is still there, so that its serial is not used again.
    auto result = std::make_shared<ItemData>(container.getNewSN(), def, entry->count);
    std::erase(container.m_items.value(), entry);
    return result;
}

bool GameData::storageTakeItem(int storageid, int itemid, int count) {
    auto container = getOPIconData(storageid, true);
    return container->m_items &&
           takeIntoBag(*this, *container->m_items, GameMessage::EventStorageItemData, storageid, itemid, count);
}

StoreResult GameData::storagePushItem(int storageid, int bagitemid, int count) {
    auto container = openContainer(*this, storageid);
    ItemPtr stack = getItemData(bagitemid);
    StoreResult result = checkStore(stack, count, safeSub(getStorageMax(storageid), getStorageWeightTotal(storageid)));
    if (result != Stored) return result;

    ItemPtr moved = stack->clone(count < stack->count ? container->getNewSN() : bagitemid, count);
    takeFromBag(*this, *stack, count);
    // Stacks of the same def are topped up first: if 10 are moved and topUp places 4, the other 6
    // become a new entry below. The loop walks its own list, so it stays valid if the container's
    // changes meanwhile.
    for (const ItemPtr& entry : ItemList(container->items())) {
        int added = entry->def == moved->def ? topUp(*entry, *moved, moved->count) : 0;
        if (added == 0) continue;
        moved->count -= added;
        announce(GameMessage::EventStorageItemData, storageid, entry->id, entry->count);
    }
    if (moved->count > 0) {
        // Until here the id may still be the bag's, which does not belong to the container's
        // serials.
        moved->id = container->getNewSN();
        container->m_items.value().push_back(moved);
        announce(GameMessage::EventStorageItemData, storageid, moved->id, moved->count);
    }
    return Stored;
}

ItemPtr GameData::storageGetItem(int storageid, int itemid) const {
    auto container = findRecord(mapData.mOPIconData, storageid);
    return container ? container->getItemData(itemid) : nullptr;
}

int GameData::getStorageItemCount(int storageid, int def) {
    auto container = getOPIconData(storageid, true);
    int count = 0;
    for (const ItemPtr& entry : container->items()) {
        if (entry->def == def) count = safeAdd(count, entry->count);
    }
    return count;
}

int GameData::getStorageWeightTotal(int storageid) { return totalWeight(getOPIconData(storageid, true)->items()); }

// Ids below BuildingSNBegin are map objects, the rest are buildings. An unknown id gives 0, which
// leaves no room for goods that weigh something.
int GameData::getStorageMax(int storageid) const {
    if (storageid < BuildingSNBegin) {
        const MapObjInfo* object = GameConfig::getMapObjInfo(storageid);
        return object ? object->paramAt(CapacityParam) : 0;
    }
    auto building = getBuildingData(storageid);
    if (!building) return 0;
    if (building->isStatic()) return building->buildInfo() ? building->buildInfo()->paramAt(0) : 0;
    const ItemInfo* tent = GameConfig::getItemInfo(building->itemDef);
    return tent && tent->itemType == ITEMTYPE_BUILDING ? tent->p3() : 0;
}

void GameData::updateStorage(int storageid) {
    auto container = getOPIconData(storageid, true);
    int minutes = safeSub(getGameTime(), container->lastSec);
    if (!container->m_items || minutes < MinutesPerHour) return;
    // Minutes short of an hour are kept for later: with lastSec 850 and the time 1000, two hours
    // are charged and lastSec becomes 970.
    container->lastSec = safeSub(getGameTime(), minutes % MinutesPerHour);

    auto decay = static_cast<float>(safeMul(minutes / MinutesPerHour, spoilageRateIn(*this, *container)));
    int loss = roundToInt(decay * getGameOptionValue(GameOptionType::decay));
    for (const ItemPtr& entry : lastFirst(container->items())) {
        const ItemInfo* food = entry->info();
        if (!food || !food->WillPire() || food->rot <= 0) continue;
        entry->durable = safeSub(entry->durable, loss);
        // Without a known rot item, spent food is left in place.
        if (entry->durable > 0 || !GameConfig::getItemInfo(food->rot)) continue;
        ItemPtr rotten = transformEntry(*container, entry, food->rot);
        container->m_items->push_back(rotten);
    }
}

}  // namespace game
