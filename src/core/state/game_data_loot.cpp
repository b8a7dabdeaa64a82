#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// A refill time that fills a box a single time.
constexpr int FillOnce = -1;
/// The most random picks of one refill, so that a mistyped count cannot exhaust memory.
constexpr int MostPicks = 1000;

int drawInclusive(int from, int to) { return Random::range(from, safeAdd(to, 1)); }

/// Adds a count of the entry's item drawn from its range, unless that comes out at 0. A stack of that item that the
/// same fill made is topped up first: all of them are fresh, so two stacks of one stackable thing would differ in
/// nothing and only look like two different finds.
void appendDrop(ItemList& items, const DropItemInfo& entry, const std::function<int()>& newSerial) {
    int count = drawInclusive(entry.itemCountMin, entry.itemCountMax);
    const ItemInfo* info = GameConfig::getItemInfo(entry.itemId);
    for (const ItemPtr& held : items) {
        if (count < 1 || !info || info->stack < 2) break;
        if (held->def != entry.itemId || held->count >= info->stack) continue;
        const int added = std::min(count, info->stack - held->count);
        held->count += added;
        count -= added;
    }
    if (count > 0) items.push_back(std::make_shared<ItemData>(newSerial(), entry.itemId, count));
}

int dropChance(const GameData& data, const DropItemInfo& entry, int useOption) {
    switch (useOption) {
        case GameData::ResourceLoot: return scaledByOption(data, GameOptionType::res_level, entry.probability);
        case GameData::CreatureLoot: return scaledByOption(data, GameOptionType::mon_drop, entry.probability);
        default: return entry.probability;
    }
}

/// The minute from which a box's next period counts, when it is refilled `now` and last was at `last`.
/// A late opening keeps the box on its own rhythm of whole periods: the minutes past the last whole period
/// count towards the next one, and never bring it forward beyond that.
int refillClock(int now, int last, int period) {
    int elapsed = safeSub(now, std::max(0, last));
    int rest = period == 0 ? elapsed : safeMod(elapsed, period);
    return rest >= 1 && now > period ? safeSub(now, rest) : now;
}

}  // namespace

void rules::restock(const GameData& data, ItemList& items, int dropid, int picks,
                    const std::function<int()>& newSerial) {
    items.clear();
    const DropItemGroupInfo* group = GameConfig::getDropItemGroupInfo(dropid);
    if (!group) return;
    for (const DropItemInfo& entry : group->mP100Items) appendDrop(items, entry, newSerial);

    int most = picks > 0 ? std::min(scaledByOption(data, GameOptionType::res_level, picks), MostPicks) : 0;
    if (most < 1) return;
    for (int left = drawInclusive(most / 2, most); left > 0; --left) {
        if (const DropItemInfo* entry = group->getRandomItem()) appendDrop(items, *entry, newSerial);
    }
}

ItemList GameData::getDropItemList(int dropid, int useOption) const {
    ItemList loot;
    const DropItemGroupInfo* group = GameConfig::getDropItemGroupInfo(dropid);
    if (!group) return loot;
    auto newSerial = [&loot] { return static_cast<int>(loot.size()) + 1; };
    for (const DropItemInfo& entry : group->mP100Items) appendDrop(loot, entry, newSerial);
    for (const DropItemInfo& entry : group->mItems) {
        if (Random::range(0, 100) < dropChance(*this, entry, useOption)) appendDrop(loot, entry, newSerial);
    }
    return loot;
}

std::shared_ptr<OPIconData> GameData::refreshBox(int boxid, int dropid, int count, int tm) {
    auto box = getOPIconData(boxid, true);
    if (!box->m_items) box->m_items.emplace();
    int period = scaledByOption(*this, GameOptionType::res_refresh, tm);
    bool wasFilled = box->lastSec > 0;
    if (wasFilled && (tm == FillOnce || safeAdd(box->lastSec, period) > getGameTime())) return box;

    restock(*this, *box->m_items, dropid, count, [&box] { return box->getNewSN(); });
    box->lastSec = refillClock(getGameTime(), box->lastSec, period);
    return box;
}

bool GameData::isBoxSearchedEmpty(int boxid, int tm) const {
    const auto record = findRecord(mapData.mOPIconData, boxid);
    if (!record) return false;
    const OPIconData& box = *record;
    if (box.lastSec <= 0 || (box.m_items && !box.m_items->empty()) || box.m_param[0] >= 1) return false;
    return tm == FillOnce ||
           safeAdd(box.lastSec, scaledByOption(*this, GameOptionType::res_refresh, tm)) > getGameTime();
}

int GameData::boxTakeItemAll(int storageid) {
    return takeAllIntoBag(*this, storageid, [](const ItemData&) { return true; });
}

}  // namespace game
