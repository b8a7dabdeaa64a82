#include "core/state/game_data.h"

namespace game {

void GameData::loadMapViewData(const MapInfo& map) {
    if (!GameConfig::mapViewBlack) return;
    m_curMapViewData = findRecord(m_mapViewDataList, map.id);
    if (m_curMapViewData) return;
    m_curMapViewData = std::make_shared<MapViewData>();
    m_curMapViewData->load(map);
    m_mapViewDataList[map.id] = m_curMapViewData;
}

bool GameData::checkView(int nx, int ny) const { return m_curMapViewData && m_curMapViewData->checkView(nx, ny); }

void GameData::saveAllViewData() {
    if (!GameConfig::mapViewBlack) return;
    for (const auto& [mapid, grid] : m_mapViewDataList) grid->save();
}

void GameData::clearAllViewData() {
    for (const auto& [mapid, grid] : m_mapViewDataList) grid->clear();
    m_mapViewDataList.clear();
}

}  // namespace game
