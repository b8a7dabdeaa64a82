/*
 * Keeps a table of entries for the added colliders and sorts them by group into three bounds
 * trees. Adding or noting a collider only marks its entry and queues the number; the searches,
 * entryOf and takeRestless first run refresh, which reads the queued colliders again and moves
 * their leaves. Numbers are reused after remove, so a queued one may by then stand for an empty
 * entry or a newer collider.
 */
#include "engine/physics/space.h"

#include "engine/physics/character_controller.h"

namespace engine {

Space& Space::get() {
    // Never destroyed: colliders may be switched off while the program exits.
    static Space& space = *new Space;
    return space;
}

void Space::add(Collider& collider) {
    // Growing the table can move the entries, so the reference below is taken only afterwards.
    if (unused_.empty()) {
        unused_.push_back(static_cast<int>(entries_.size()));
        entries_.emplace_back();
    }
    collider.entry_ = unused_.back();
    unused_.pop_back();
    Entry& entry = entries_[collider.entry_];
    entry.collider = &collider;
    entry.isCharacter = collider.kind_ == Collider::Kind::Character;
    entry.serial = ++serials_;
    noteRearrangement(collider);
}

void Space::remove(Collider& collider) {
    if (collider.entry_ < 0) return;
    Entry& entry = entries_[collider.entry_];
    takeOut(entry);
    entry.collider = nullptr;
    unused_.push_back(std::exchange(collider.entry_, -1));
}

void Space::takeOut(Entry& entry) {
    if (entry.leaf) treeOf(entry.group).remove(std::exchange(entry.leaf, nullptr));
    entry.group = Nowhere;
}

void Space::noteMove(const Collider& collider) {
    // The flag keeps a number from being queued twice, also when a reused entry is still stale
    // from its last collider.
    if (collider.entry_ >= 0 && !std::exchange(entries_[collider.entry_].stale, true))
        stale_.push_back(collider.entry_);
}

void Space::noteRearrangement(const Collider& collider) {
    if (collider.entry_ >= 0) entries_[collider.entry_].rearranged = true;
    noteMove(collider);
}

void Space::refresh() {
    for (int number : stale_) refresh(number);
    stale_.clear();
}

void Space::refresh(int number) {
    Entry& entry = entries_[number];
    entry.stale = false;
    // Removed after it was noted; its leaf is already out of the tree.
    if (!entry.collider) return;
    if (std::exchange(entry.rearranged, false)) {
        entry.layer = entry.collider->object().layer();
        entry.body = entry.collider->object().getInParents<RigidBody>();
        entry.carrier = entry.collider->object().getInParents<CharacterController>().get();
    }
    entry.volume = entry.collider->volume();
    entry.bounds = entry.volume.bounds();

    const bool hasPlace = isWithinReach(entry.bounds.min) && isWithinReach(entry.bounds.max);
    // The order matters: a trigger on a rigid body is a sensor, not a mover. Without a place the
    // entry gets no leaf, so no search finds it.
    const Group group = !hasPlace                         ? Nowhere
                        : entry.collider->isTrigger()     ? Sensors
                        : entry.isCharacter || entry.body ? Movers
                                                          : Scenery;
    // The old group counts too: a mover that turns into scenery gives 1 | 2 = 3, which still has
    // the mover bit, so its open visits get tested again.
    const bool reports = (group | entry.group) & (Movers | Sensors);
    if (reports && !std::exchange(entry.restless, true)) restless_.push_back(number);
    if (group != entry.group) {
        takeOut(entry);
        entry.group = group;
        if (group != Nowhere) entry.leaf = treeOf(group).insert(entry.bounds, number);
    } else if (entry.leaf) {
        treeOf(group).update(entry.leaf, entry.bounds);
    }
}

const Space::Entry& Space::entryOf(const Collider& collider) {
    refresh();
    // After remove the number is -1, which is out of range as an index, so at throws.
    return entries_.at(collider.entry_);
}

std::span<const int> Space::find(const Bounds& bounds, unsigned groups) {
    refresh();
    found_.clear();
    for (Group group : {Scenery, Movers, Sensors}) {
        if (groups & group) treeOf(group).find(bounds, found_);
    }
    return found_;
}

std::span<const int> Space::findAlong(const Bounds& bounds, Vec3 direction, float distance, unsigned groups) {
    refresh();
    found_.clear();
    for (Group group : {Scenery, Movers, Sensors}) {
        if (groups & group) treeOf(group).findAlong(bounds, direction, distance, found_);
    }
    return found_;
}

std::span<const int> Space::takeRestless() {
    refresh();
    taken_.swap(restless_);
    restless_.clear();
    // Cleared so that the next change queues the entry again.
    for (int number : taken_) entries_[number].restless = false;
    return taken_;
}

void Space::setBlocking(int layer, int otherLayer, bool blocks) {
    // Both rows are written to keep the relation symmetric: for layers 3 and 5, row 3 gets the bit
    // of 5 and row 5 the bit of 3. A set bit means passable, so the zeroed table blocks
    // everything.
    for (auto [one, other] : {std::pair(layer, otherLayer), std::pair(otherLayer, layer)}) {
        LayerMask& passable = passable_[one & 31];
        passable = blocks ? passable & ~Layers::bit(other) : passable | Layers::bit(other);
    }
}

}  // namespace engine
