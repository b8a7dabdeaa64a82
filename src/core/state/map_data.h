#pragma once

#include "core/state/building_data.h"
#include "core/state/farm_data.h"
#include "core/state/npc_data.h"
#include "core/state/op_icon_data.h"
#include "core/state/record_map.h"

namespace game {

/// A creature generator whose state differs from its row's.
struct MonGenData {
    int id = 0;
    int nextTime = 0;  ///< game minute before which it spawns nothing
    int monCount = 0;  ///< its creatures still alive when the state was last written
    bool isActive = false;

    void fields(engine::Fields& f) { ENGINE_FIELDS(f, id, nextTime, monCount, isActive); }
};

/// The saved state of the world outside the player, for all maps at once. A copy shares the records.
struct MapData {
    RecordMap<NpcData> npcs;
    RecordMap<MonGenData> monGenData;
    RecordMap<OPIconData> mOPIconData;
    RecordMap<BuildingData> mBuildings;
    RecordMap<FarmData> mFarmDatas;

    /// Call after reading a file: drops what it gave as null and restores the buildings' working places.
    void loaded();

    void fields(engine::Fields& f);
};

}  // namespace game
