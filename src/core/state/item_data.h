#pragma once

#include <memory>
#include <vector>

#include "engine/base/fields.h"

namespace game {

struct ItemInfo;
struct ItemData;

using ItemPtr = std::shared_ptr<ItemData>;
/// Stacks in display order; none is null.
using ItemList = std::vector<ItemPtr>;

/// One stack of items, wherever it is held.
struct ItemData {
    int id = 0;   ///< serial, unique within its holder
    int def = 0;  ///< row of the item table
    int count = 0;
    /// Durability, freshness, sips or fuel left; on a rack or in a barrel, the minutes still to go.
    int durable = 0;
    /// Cartridges loaded, or a light's minutes left; on a rack or in a barrel, the total minutes.
    int np0 = 0;
    int np1 = 0, np2 = 0;

    ItemData() = default;
    /// A fresh stack: full durability, magazine and charge.
    ItemData(int id, int itemdef, int itemcount);
    ItemData(int id, const ItemInfo& info, int itemcount);

    /// The definition, or null when the table has none.
    const ItemInfo* info() const;
    /// A copy with another serial and, when `num` is above 0, that count.
    ItemPtr clone(int id, int num = 0) const;
    /// Grams; 0 without a definition.
    int weight() const;

    bool operator==(const ItemData&) const = default;
    void fields(engine::Fields& f);
};

/// The stack with that serial, or null.
ItemPtr findItem(const ItemList& items, int id);
/// Grams.
int totalWeight(const ItemList& items);

}  // namespace game
