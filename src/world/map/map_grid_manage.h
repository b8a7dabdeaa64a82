#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/fields.h"
#include "engine/runtime/signal.h"
#include "foundation/singleton.h"
#include "world/map/map_object_set.h"

namespace game {

/// One cell of the map grid.
struct MapGrid {
    int updateTick = 0;  ///< the last area update that included it
    std::vector<std::shared_ptr<MapObjectSet>> m_objs;
    bool loaded = false;

    void load();
    void unload(bool unloadStaticObj);
};

/// Keeps the map's usable objects as light entries in square cells. Only those in the 3 × 3 cells around a
/// player have live objects.
class MapGridManage : public SingleInstance<MapGridManage> {
public:
    /// Along x and along z.
    using Cell = glm::ivec2;

    static constexpr int GridSize = 12;

    /// A player, by the id of his object, has entered that cell. The cells around it load afterwards.
    Signal<std::uint64_t, Cell> playerAreaChange;

    /// Unloads and forgets every entry, and forgets where the players were.
    void clear();

    /// A cell that does not exist is made with `setnew`, and null otherwise.
    std::shared_ptr<MapGrid> getGrid(int nx, int ny, bool setnew);

    /// A static entry is loaded at once, like any with `load`. Throws when the entry was added before.
    void addObjectSet(std::shared_ptr<MapObjectSet> obj, bool load);
    /// Takes the entry out of its cell; `getObj` still finds it. These four ignore an unknown id.
    void removeObjectSet(int id, bool unload);
    std::shared_ptr<MapObjectSet> getObj(int id) const;
    /// Neither of these two loads or unloads anything, and the entry's `position` stays.
    void setObjectStatic(int id, bool value);
    void objMoveTo(int id, Vec3 pos);

    /// The entry in some cell, loaded or not, for that row of the objects table; null when there is none.
    std::shared_ptr<MapObjectSet> findMapObject(int objid) const;

    /// For the player's object to call every frame. True when it entered another cell.
    bool updatePlayer(Ref<Object> player);

    /// For diagnosis: outlines the cells around that player for three seconds.
    void drawPlayerArea(std::uint64_t key) const;

    /// Whether the cells around a player have been loaded since the last `clear`.
    bool hasPlayer() const { return !playersPosition.empty(); }

    static Cell pos2grid(Vec3 position);
    /// Whether a player is fewer than `range` cells away along both axes.
    bool checkPlayerArea(Ref<Object> go, int range) const;
    /// Whether a player is at most `distance` away.
    bool checkPlayerDistance(Ref<Object> target, float distance) const;
    bool checkPlayerDistance(Vec3 position, float distance) const;
    /// The same on the ground plane.
    bool checkPlayerDistance(float x, float z, float distance) const;

private:
    static std::uint64_t getGridKay(Cell cell);
    void takeFromCell(const std::shared_ptr<MapObjectSet>& obj);
    void putInCell(const std::shared_ptr<MapObjectSet>& obj, Vec3 position);
    void updateArea();

    std::unordered_map<int, std::shared_ptr<MapObjectSet>> mList;
    /// Ordered, so that objects are unloaded in the same order in every run.
    OrderedMap<std::uint64_t, std::shared_ptr<MapGrid>> m_grids;
    std::map<std::uint64_t, Cell> playersPosition;  ///< by the id of the player's object
    int updateTick = 0;
    float playerY = 10;  ///< of the outlines
};

}  // namespace game
