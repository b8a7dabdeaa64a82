/*
 * Drives drying racks and fermentation barrels with the same code, told apart only by the recipe
 * table passed in. Goods go in as single pieces, each counting down its own time, and progress
 * turns those that are done into their product. An entry counts as finished when the table has no
 * row for it, so no separate flag is kept. Progress is worked out from the time since lastSec, so
 * a holder can be brought up to date after any gap.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// What tells a rack from a barrel: the table that says what an item becomes. An entry without a row is finished.
using Recipes = const ConversionInfo* (*)(int def);
constexpr Recipes Drying = GameConfig::getDryingInfo;
constexpr Recipes Fermentation = GameConfig::getFermentationInfo;

constexpr int PlacesParam = 1;
constexpr int PlacesInABuilding = 8;

int roomIn(const OPIconData& holder) {
    const int places = holder.info() ? holder.info()->paramAt(PlacesParam) : PlacesInABuilding;
    // Each entry fills one place, whatever it is: 8 places with 6 entries leave 2. An overfull
    // holder answers 0.
    return std::max(0, safeSub(places, static_cast<int>(holder.items().size())));
}

StoreResult putIn(GameData& data, Recipes recipes, int storageid, int bagitemid, int count) {
    auto holder = openContainer(data, storageid);
    ItemPtr stack = data.getItemData(bagitemid);
    if (!stack) return NoSuchStack;
    const ConversionInfo* recipe = recipes(stack->def);
    // The smallest limit wins: 5 asked for, 3 in the stack and room for 2 puts in 2. NoRoom below
    // also answers for an item that has no recipe.
    count = std::min({count, stack->count, roomIn(*holder)});
    if (!recipe || count < 1) return NoRoom;

    for (int i = 0; i < count; ++i) {
        // One entry per piece, each with a serial from the holder, so pieces put in at different
        // times finish apart.
        ItemPtr entry = stack->clone(holder->getNewSN(), 1);
        // durable counts down the minutes left, while np0 keeps the full time.
        entry->durable = entry->np0 = recipe->time;
        holder->m_items.value().push_back(entry);
        announce(GameMessage::EventStorageItemData, storageid, entry->id, 1);
    }
    // Taken from the bag only after the cloning, which needs the stack as it was.
    data.delItemByID(bagitemid, count, true);
    return Stored;
}

bool takeFinished(GameData& data, Recipes recipes, int storageid, int itemid, int count) {
    ItemPtr entry = data.getOPIconData(storageid, true)->getItemData(itemid);
    // Something still in progress cannot be taken out, and a product that has a row of its own in
    // the table counts as in progress too.
    return entry && !recipes(entry->def) && data.storageTakeItem(storageid, itemid, count);
}

int takeAllFinished(GameData& data, Recipes recipes, int storageid) {
    return takeAllIntoBag(data, storageid, [recipes](const ItemData& entry) { return !recipes(entry.def); });
}

void progress(GameData& data, Recipes recipes, int storageid) {
    auto holder = data.getOPIconData(storageid, true);
    // A call at 130 after one at 100 takes 30 minutes off every unfinished entry. A second call in
    // the same minute finds 0 and changes nothing.
    int minutes = safeSub(data.getGameTime(), holder->lastSec);
    if (!holder->m_items || minutes <= 0) return;
    holder->lastSec = data.getGameTime();

    for (const ItemPtr& entry : lastFirst(holder->items())) {
        const ConversionInfo* recipe = recipes(entry->def);
        if (!recipe) continue;
        entry->durable = safeSub(entry->durable, minutes);
        // A recipe whose product has no definition leaves the entry where it is instead of losing
        // it.
        if (entry->durable > 0 || !GameConfig::getItemInfo(recipe->itemId)) continue;
        ItemPtr product = transformEntry(*holder, entry, recipe->itemId);
        announce(GameMessage::EventStorageItemData, storageid, entry->id, 0);
        // Added before its event, so a listener can find the product by the id it is told.
        holder->m_items.value().push_back(product);
        announce(GameMessage::EventStorageItemData, storageid, product->id, 1);
    }
}

}  // namespace

int GameData::processingRoom(int storageid) { return roomIn(*openContainer(*this, storageid)); }

StoreResult GameData::dryrackPushItem(int storageid, int bagitemid, int count) {
    return putIn(*this, Drying, storageid, bagitemid, count);
}

bool GameData::dryrackTakeItem(int storageid, int itemid, int count) {
    return takeFinished(*this, Drying, storageid, itemid, count);
}

int GameData::dryrackPickAll(int storageid) { return takeAllFinished(*this, Drying, storageid); }

void GameData::updateDryingTable(int storageid) { progress(*this, Drying, storageid); }

StoreResult GameData::fermentationPushItem(int storageid, int bagitemid, int count) {
    return putIn(*this, Fermentation, storageid, bagitemid, count);
}

bool GameData::fermentationTakeItem(int storageid, int itemid, int count) {
    return takeFinished(*this, Fermentation, storageid, itemid, count);
}

int GameData::fermentationPickAll(int storageid) { return takeAllFinished(*this, Fermentation, storageid); }

void GameData::updateFermentationTable(int storageid) { progress(*this, Fermentation, storageid); }

}  // namespace game
