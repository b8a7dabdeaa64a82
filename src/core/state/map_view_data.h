#pragma once

#include <string>

#include "core/save/file_batch.h"
#include "engine/base/fields.h"

namespace game {

struct MapInfo;

/// The fog of war of one map: the cells that the player has walked through. Each slot keeps a file per map.
class MapViewData {
public:
    /// A cell's edge in world units.
    static constexpr int GridSize = 8;

    engine::Vec2 m_mapOffset;  ///< world x and z of the map's lower left corner
    float m_mapwidth = 0, m_mapheight = 0;
    int m_mapid = 0;

    static int getGridKay(int nx, int ny);
    glm::ivec2 pos2grid(engine::Vec3 position) const;
    /// Whether the cell is revealed.
    bool checkView(int nx, int ny) const { return m_grids.contains(getGridKay(nx, ny)); }
    /// The keys of the revealed cells.
    const engine::OrderedMap<int, bool>& grids() const { return m_grids; }

    /// Reveals the cell of `position` and raises `EventMapView` when it is new. Nothing without fog of war.
    void updatePlayerPostion(engine::Vec3 position);
    void clear() { m_grids.clear(); }

    /// Becomes the grid of `map`, with the cells in the bytes of its file; none for no bytes.
    void load(const MapInfo& map, std::string_view bytes);
    /// The grid as a file of that slot, to be written together with the rest of a save.
    BatchFile save(int slot) const;

    /// The longest file of a grid of `map`: a key for every cell of the map and of a border around it as
    /// wide as the map itself, so that a player who strays beyond its edge keeps those cells too.
    static std::size_t longestFile(const MapInfo& map);
    /// The name of a grid's file below the user's save folder.
    static std::string fileName(int slot, int mapid);
    /// An empty grid for each file that an earlier game left under this slot number.
    static std::vector<BatchFile> blankFiles(int slot);

private:
    engine::OrderedMap<int, bool> m_grids;
};

}  // namespace game
