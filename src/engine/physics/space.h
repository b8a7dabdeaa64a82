#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/bounds_tree.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

/// Where the live colliders are. Only physics uses it. A collider that changes is only noted, and read again
/// before the next search, so one that stays as it is costs nothing.
class Space {
public:
    /// Each group has its own tree. Movers are the characters and the solid colliders of rigid bodies.
    enum Group : unsigned { Nowhere = 0, Scenery = 1, Movers = 2, Sensors = 4, Solids = Scenery | Movers };

    struct Entry {
        Bounds bounds;
        Volume volume;
        int layer = 0;
        bool isCharacter = false;
        bool stale = false, rearranged = false, restless = false;
        Group group = Nowhere;
        Collider* collider = nullptr;
        Ref<RigidBody> body;
        const Collider* carrier = nullptr;  ///< the character that it is attached to; only ever compared
        BoundsTree::Leaf leaf = nullptr;
        std::uint64_t serial = 0;  ///< rises in the order of switching on
    };

    static Space& get();

    void add(Collider& collider);
    void remove(Collider& collider);
    void noteMove(const Collider& collider);
    /// Its layer, its parent, its rigid body or whether it is a trigger changed.
    void noteRearrangement(const Collider& collider);

    /// Up to date, and valid until a collider is switched on. The collider must be live.
    const Entry& entryOf(const Collider& collider);
    const Entry& entry(int number) const { return entries_[number]; }

    /// The numbers of the entries that may lie there, valid until the next search.
    std::span<const int> find(const Bounds& bounds, unsigned groups);
    std::span<const int> findAlong(const Bounds& bounds, Vec3 direction, float distance, unsigned groups);

    /// The movers and sensors that changed since the last call, valid until the next.
    std::span<const int> takeRestless();

    /// The layers that block this one.
    LayerMask blockers(int layer) const { return ~passable_[layer & 31]; }
    void setBlocking(int layer, int otherLayer, bool blocks);

private:
    void refresh();
    void refresh(int number);
    void takeOut(Entry& entry);
    BoundsTree& treeOf(Group group) { return trees_[group >> 1]; }

    std::vector<Entry> entries_;
    std::vector<int> unused_, stale_, restless_, taken_, found_;
    std::array<BoundsTree, 3> trees_;
    std::array<LayerMask, 32> passable_{};
    std::uint64_t serials_ = 0;
};

/// Hands a physics report to each live component of an object.
template <class Report>
void tellComponents(Ref<Object> object, Report report) {
    // By index, since a component may add another.
    for (std::size_t index = 0; object && index < object->componentsView().size(); ++index) {
        Component& component = *object->componentsView()[index];
        if (component.isLive()) guarded([&] { report(component); });
    }
}

}  // namespace engine
