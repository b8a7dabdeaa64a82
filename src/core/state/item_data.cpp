/*
 * Builds stacks from their table rows and looks after copies, searches and weights. A stack stores
 * only its row's id, so each question about its kind goes back to the table and must allow for a
 * missing row.
 */
#include "core/state/item_data.h"

#include "core/config/game_config.h"

namespace game {

ItemData::ItemData(int id, int itemdef, int itemcount) : id(id), def(itemdef), count(itemcount) {
    // Without a row the stack keeps its serial, definition and count, and its other values stay 0.
    if (const ItemInfo* row = info()) *this = ItemData(id, *row, itemcount);
}

ItemData::ItemData(int id, const ItemInfo& info, int itemcount) : id(id), def(info.id), count(itemcount) {
    durable = info.durable;
    // The starting `np0` comes from a different column by kind: `p3` for guns and light weapons,
    // `p0` for lighting.
    if (info.isGun() || info.itemType == ITEMTYPE_WEAPON_LIGHT) np0 = info.p3();
    if (info.itemType == ITEMTYPE_LIGHTING) np0 = info.p0();
}

const ItemInfo* ItemData::info() const { return GameConfig::getItemInfo(def); }

ItemPtr ItemData::clone(int newId, int num) const {
    auto copy = std::make_shared<ItemData>(*this);
    copy->id = newId;
    if (num > 0) copy->count = num;
    return copy;
}

int ItemData::weight() const {
    const ItemInfo* row = info();
    return row ? safeMul(row->weight, count) : 0;
}

void ItemData::fields(Fields& f) { ENGINE_FIELDS(f, id, def, count, durable, np0, np1, np2); }

ItemPtr findItem(const ItemList& items, int id) {
    auto found = std::ranges::find(items, id, &ItemData::id);
    return found == items.end() ? nullptr : *found;
}

int totalWeight(const ItemList& items) {
    int grams = 0;
    for (const ItemPtr& stack : items) grams = safeAdd(grams, stack->weight());
    return grams;
}

}  // namespace game
