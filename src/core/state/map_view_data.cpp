/*
 * Remembers which cells of a map have been uncovered and converts them to file bytes and back. A
 * position becomes a cell, the cell a single integer key, and a file is a fixed header followed by
 * the keys. `load` has to run before positions are used, because it sets the offset from which
 * cells are counted.
 */
#include "core/state/map_view_data.h"

#include <algorithm>
#include <cmath>

#include "core/save/game_records.h"
#include "core/state/rule_helpers.h"

namespace game {

namespace {

constexpr int KeysPerColumn = 10000;
/// The letters, five spare bytes and version 1. Little-endian keys follow.
constexpr std::string_view FileHeader{"mvd\0\0\0\0\0\1\0\0\0", 12};
constexpr std::size_t KeyBytes = 4;
constexpr double MostKeysAcross = 1 << 12;  // a file of 64 MB at most, whatever a table says

}  // namespace

// Cell (3, 25) gives 30025. Keys stay distinct only while `ny` spans fewer than 10000 values, as
// (0, 10000) and (1, 0) share one.
int MapViewData::getGridKay(int nx, int ny) { return safeAdd(ny, safeMul(nx, KeysPerColumn)); }

glm::ivec2 MapViewData::pos2grid(Vec3 position) const {
    // Rounding down matters left of the offset: 3 units before it is -0.375 cells, which belongs
    // to cell -1, while a plain cast would put it in cell 0.
    return {floorToInt((position.x - m_mapOffset.x) / GridSize), floorToInt((position.z - m_mapOffset.y) / GridSize)};
}

void MapViewData::updatePlayerPostion(Vec3 position) {
    if (!GameConfig::mapViewBlack) return;
    glm::ivec2 cell = pos2grid(position);
    // `emplace` reports an insertion only for a key not yet present, so walking about in a known
    // cell stays silent.
    bool isNew = m_grids.emplace(getGridKay(cell.x, cell.y), true).second;
    if (isNew) rules::announce(GameMessage::EventMapView, cell.x, cell.y);
}

void MapViewData::load(const MapInfo& map, std::string_view bytes) {
    clear();
    m_mapid = map.id;
    m_mapwidth = map.width;
    m_mapheight = map.height;
    m_mapOffset = {map.centerx - map.width * 0.5f, map.centery - map.height * 0.5f};

    // Starts behind the header. Bytes no longer than that, or a remainder short of a whole key,
    // add nothing.
    for (std::size_t at = FileHeader.size(); at + KeyBytes <= bytes.size(); at += KeyBytes) {
        std::uint32_t key = 0;
        for (std::size_t i = 0; i < KeyBytes; ++i)
            key |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << 8 * i;
        m_grids[static_cast<int>(key)] = true;
    }
}

BatchFile MapViewData::save(int slot) const {
    std::string bytes(FileHeader);
    for (const auto& [key, revealed] : m_grids) {
        // Lowest byte first, whatever the machine: 30025 becomes 0x49 0x75 0x00 0x00. The unsigned
        // cast carries negative keys through unchanged.
        for (std::size_t i = 0; i < KeyBytes; ++i) bytes += static_cast<char>(static_cast<std::uint32_t>(key) >> 8 * i);
    }
    return {fileName(slot, m_mapid), std::move(bytes)};
}

std::size_t MapViewData::longestFile(const MapInfo& map) {
    // A stretch of that extent, wherever it begins, touches one cell more than it covers.
    const auto cellsAcross = [](float extent) {
        // A width of 100 gives 300 / 8 = 37.5, rounded up to 38, plus 1 makes 39. An extent that
        // is not finite or not positive counts as one cell.
        return std::isfinite(extent) && extent > 0 ? std::min(std::ceil(3.0 * extent / GridSize) + 1, MostKeysAcross)
                                                   : 1.0;
    };
    const double keys = cellsAcross(map.width) * cellsAcross(map.height);
    return FileHeader.size() + static_cast<std::size_t>(keys) * KeyBytes;
}

std::string MapViewData::fileName(int slot, int mapid) { return format("{0}/m{1}.dat", slot, mapid); }

std::vector<BatchFile> MapViewData::blankFiles(int slot) {
    std::vector<BatchFile> files;
    for (const auto& [mapid, map] : GameConfig::m_mapInfoList) {
        std::string name = fileName(slot, mapid);
        if (GameRecords::inst().existsGameData(name)) files.push_back({std::move(name), std::string(FileHeader)});
    }
    return files;
}

}  // namespace game
