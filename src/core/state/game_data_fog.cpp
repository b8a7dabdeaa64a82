/*
 * Keeps one grid of explored ground per map and writes them with a save slot. Grids stay in memory
 * once loaded, so returning to a map finds what was explored since the last save. All of it except
 * checkView and clearing rests on the mapViewBlack setting.
 */
#include "core/save/game_records.h"
#include "core/state/game_data.h"

namespace game {

void GameData::loadMapViewData(const MapInfo& map) {
    if (!GameConfig::mapViewBlack) return;
    m_curMapViewData = findRecord(m_mapViewDataList, map.id);
    if (m_curMapViewData) return;

    std::optional<std::string> saved;
    // A file too long for the map is damaged, and the map starts as if it had none.
    if (ownsSlotFiles_) {
        saved = GameRecords::inst().readSlotFile(MapViewData::fileName(curRecordIndex, map.id),
                                                 MapViewData::longestFile(map));
    }
    m_curMapViewData = std::make_shared<MapViewData>();
    m_curMapViewData->load(map, saved.value_or(""));
    m_mapViewDataList[map.id] = m_curMapViewData;
}

bool GameData::checkView(int nx, int ny) const { return m_curMapViewData && m_curMapViewData->checkView(nx, ny); }

void GameData::saveAllViewData(int slot, std::vector<BatchFile>& files) const {
    if (!GameConfig::mapViewBlack) return;
    // When the slot's files belong to another game, blanks are written over them so that its
    // explored ground does not show up in this one.
    std::vector<BatchFile> stale = ownsSlotFiles_ ? std::vector<BatchFile>() : MapViewData::blankFiles(slot);
    for (const auto& [mapid, grid] : m_mapViewDataList) {
        files.push_back(grid->save(slot));
        // A map with a grid of its own needs no blank, which would otherwise follow the grid in
        // the batch under the same name.
        std::erase_if(stale, [&](const BatchFile& blank) { return blank.name == files.back().name; });
    }
    files.insert(files.end(), stale.begin(), stale.end());
}

void GameData::clearAllViewData() {
    // Emptied before the list goes, because m_curMapViewData may still share one of the grids.
    for (const auto& [mapid, grid] : m_mapViewDataList) grid->clear();
    m_mapViewDataList.clear();
}

}  // namespace game
