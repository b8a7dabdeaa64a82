#pragma once

#include <array>
#include <optional>

#include "core/state/item_data.h"

namespace game {

struct MapObjInfo;

/// What has changed about one usable map object, or about a building's container. An object without a
/// record is as its table row says.
struct OPIconData {
    static constexpr int RemovedState = -1;

    int id = 0;  ///< row of the object table, or a building's id
    /// A game minute, 0 for never: a box's or shop's last refill, the clock of a chest, rack or barrel, or
    /// the minute from which rain fills a bucket.
    int lastSec = 0;
    std::optional<ItemList> m_items;  ///< absent until the first item arrives
    int map = 0;                      ///< where a motorbike stands; 0 while it is ridden
    std::array<float, 3> _position{}, _rotation{};
    int state = 0;  ///< `RemovedState` when a script took the object off its map
    int maxsn = 0;  ///< the last item serial given out; not saved
    /// [0] is a shop's money, a bucket's water, a motorbike's fuel, the minute at which a torch was lit, or 1
    /// for an unlocked door. [1] is a shop's last item serial.
    std::array<int, 8> m_param{};
    int flag = 0;  ///< the map builder's mark on moving objects; not saved

    OPIconData() = default;
    /// A motorbike starts where its row places it.
    OPIconData(int objid, int upsec, std::optional<ItemList> items);

    /// The object's row; null for a building.
    const MapObjInfo* info() const;
    bool isMotorbike() const;

    engine::Vec3 position() const { return {_position[0], _position[1], _position[2]}; }
    engine::Vec3 rotation() const { return {_rotation[0], _rotation[1], _rotation[2]}; }
    void setPosition(engine::Vec3 v) { _position = {v.x, v.y, v.z}; }
    void setRotation(engine::Vec3 v) { _rotation = {v.x, v.y, v.z}; }

    /// The stacks held; none when there is no list.
    const ItemList& items() const;
    /// A serial above those of all its stacks.
    int getNewSN();
    ItemPtr getItemData(int itemid) const { return findItem(items(), itemid); }
    /// Empties the list, if there is one.
    void clear();

    void fields(engine::Fields& f);
};

}  // namespace game
