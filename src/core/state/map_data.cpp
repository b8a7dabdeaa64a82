/*
 * Repairs the world's records after a load and names the fields that are saved.
 */
#include "core/state/map_data.h"

namespace game {

void MapData::loaded() {
    mendRecords(npcs, &NpcData::mId);
    mendRecords(monGenData, &MonGenData::id);
    mendRecords(mOPIconData, &OPIconData::id);
    mendRecords(mBuildings, &BuildingData::id);
    mendRecords(mFarmDatas, &FarmData::id);
    // Has to follow the mending above, since both loops dereference their records without a null
    // test.
    for (const auto& [id, record] : mOPIconData) {
        if (record->m_items) std::erase(*record->m_items, nullptr);
    }
    for (const auto& [id, building] : mBuildings) building->loaded();
}

void MapData::fields(engine::Fields& f) { ENGINE_FIELDS(f, npcs, monGenData, mOPIconData, mBuildings, mFarmDatas); }

}  // namespace game
