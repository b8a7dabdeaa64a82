#include "core/state/map_view_data.h"

#include "core/host.h"
#include "core/state/rule_helpers.h"
#include "engine/base/files.h"

namespace game {

namespace {

constexpr int KeysPerColumn = 10000;
/// The letters, five spare bytes and version 1. Little-endian keys follow.
constexpr std::string_view FileHeader{"mvd\0\0\0\0\0\1\0\0\0", 12};
constexpr std::size_t KeyBytes = 4;

}  // namespace

int MapViewData::getGridKay(int nx, int ny) { return safeAdd(ny, safeMul(nx, KeysPerColumn)); }

glm::ivec2 MapViewData::pos2grid(Vec3 position) const {
    return {floorToInt((position.x - m_mapOffset.x) / GridSize), floorToInt((position.z - m_mapOffset.y) / GridSize)};
}

void MapViewData::updatePlayerPostion(Vec3 position) {
    if (!GameConfig::mapViewBlack) return;
    glm::ivec2 cell = pos2grid(position);
    bool isNew = m_grids.emplace(getGridKay(cell.x, cell.y), true).second;
    if (isNew) rules::announce(GameMessage::EventMapView, cell.x, cell.y);
}

std::string MapViewData::filePath() const {
    return format("{0}/{1}/m{2}.dat", userSaveFolder(), GameData::inst().curRecordIndex, m_mapid);
}

void MapViewData::load(const MapInfo& map) {
    clear();
    m_mapid = map.id;
    m_mapwidth = map.width;
    m_mapheight = map.height;
    m_mapOffset = {map.centerx - map.width * 0.5f, map.centery - map.height * 0.5f};

    std::string bytes = readFile(filePath()).value_or("");
    for (std::size_t at = FileHeader.size(); at + KeyBytes <= bytes.size(); at += KeyBytes) {
        std::uint32_t key = 0;
        for (std::size_t i = 0; i < KeyBytes; ++i)
            key |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << 8 * i;
        m_grids[static_cast<int>(key)] = true;
    }
}

void MapViewData::save() const {
    std::string bytes(FileHeader);
    for (const auto& [key, revealed] : m_grids) {
        for (std::size_t i = 0; i < KeyBytes; ++i) bytes += static_cast<char>(static_cast<std::uint32_t>(key) >> 8 * i);
    }
    writeFile(filePath(), bytes);
}

}  // namespace game
