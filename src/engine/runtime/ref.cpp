/*
 * Gives each entity a slot in one table, through which handles find it.
 */
#include "engine/runtime/ref.h"

#include <vector>

namespace engine {

namespace {

struct SlotTable {
    std::vector<detail::Slot> slots{{nullptr, 0}};
    std::vector<std::uint32_t> unused;
};

/// Never destroyed: handles in other statics may be asked until the very end.
SlotTable& table() {
    static SlotTable& instance = *new SlotTable;
    return instance;
}

detail::Slot noTarget{nullptr, 0};

}  // namespace

// Lets an empty handle be tested before the first entity creates the table.
detail::Slot* detail::slots = &noTarget;

void detail::throwGone() { throw std::logic_error("followed a reference to an object or component that is not there"); }

Entity::Entity() {
    SlotTable& all = table();
    if (all.unused.empty()) {
        slot_ = static_cast<std::uint32_t>(all.slots.size());
        all.slots.push_back({this, 1});
        // Growing may move the array.
        detail::slots = all.slots.data();
    } else {
        slot_ = all.unused.back();
        all.unused.pop_back();
        all.slots[slot_].target = this;
    }
}

Entity::~Entity() {
    // The raised generation outlives reuse of the slot: a handle made at generation 1 no longer
    // matches at 2.
    detail::slots[slot_] = {nullptr, detail::slots[slot_].generation + 1};
    table().unused.push_back(slot_);
}

}  // namespace engine
