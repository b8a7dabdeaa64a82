#include "core/state/item_data.h"

#include "core/config/game_config.h"

namespace game {

ItemData::ItemData(int id, int itemdef, int itemcount) : id(id), def(itemdef), count(itemcount) {
    const ItemInfo* row = info();
    if (!row) return;
    durable = row->durable;
    if (row->isGun() || row->itemType == ITEMTYPE_WEAPON_LIGHT) np0 = row->p3();
    if (row->itemType == ITEMTYPE_LIGHTING) np0 = row->p0();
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
