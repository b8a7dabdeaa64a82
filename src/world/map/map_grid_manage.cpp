/*
 * Sorts entries into square cells by x and z and keeps those near players loaded. `updatePlayer`
 * notices that a player has changed cell, raises `playerAreaChange` and runs `updateArea`, which
 * loads the cells around the known players and unloads the rest. `mList` finds an entry by its id
 * and `m_grids` by its place; the entry's own `gridX` and `gridY` lead from the one to the other.
 */
#include "world/map/map_grid_manage.h"

#include "core/config/rows.h"
#include "engine/render/line_renderer.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float Origin = -1000;  // the corner of cell (0, 0), along x and z
constexpr float OutlineLift = 0.1f, OutlineSeconds = 3;

template <class Near>
bool anyPlayer(Near isNear) {
    return std::ranges::any_of(PlayerControl::PlayerList, [&](Ref<PlayerControl> player) {
        return player && isNear(player->object().position());
    });
}

}  // namespace

// Loading and unloading raise game messages, whose listeners may change the grid: the walks here are over copies.

void MapGrid::load() {
    // The flag changes before the first entry loads, so a listener that comes back here returns at
    // once.
    if (std::exchange(loaded, true)) return;
    for (const auto& entry : std::vector(m_objs)) {
        if (entry->isEnable && !entry->loaded) entry->load();
    }
}

void MapGrid::unload(bool unloadStaticObj) {
    if (!std::exchange(loaded, false)) return;
    for (const auto& entry : std::vector(m_objs)) {
        // A static entry stays loaded though its cell no longer counts as such; `load` then skips
        // it when a player returns.
        if (entry->loaded && (unloadStaticObj || !entry->isStatic)) entry->unload();
    }
}

void MapGridManage::clear() {
    mList.clear();
    playersPosition.clear();
    // The grid is already empty when the first entry unloads, so a listener that adds or removes
    // entries works on the new grid and cannot disturb this walk.
    for (const auto& [key, cell] : std::exchange(m_grids, {})) {
        for (const auto& entry : cell->m_objs) {
            if (entry->loaded) entry->unload();
        }
    }
}

std::shared_ptr<MapGrid> MapGridManage::getGrid(int nx, int ny, bool setnew) {
    const std::uint64_t key = getGridKay({nx, ny});
    if (const auto cell = m_grids.find(key); cell != m_grids.end()) return cell->second;
    return setnew ? m_grids[key] = std::make_shared<MapGrid>() : nullptr;
}

void MapGridManage::addObjectSet(std::shared_ptr<MapObjectSet> obj, bool load) {
    // Removed entries stay in `mList`, so adding one of them again throws too, before any cell is
    // touched.
    if (!mList.emplace(obj->id, obj).second) throw std::logic_error("addObjectSet err");
    putInCell(obj, obj->position);
    // Any other entry waits until its cell next goes from unloaded to loaded, even if a player is
    // near now.
    if (load || (obj->isStatic && obj->isEnable)) obj->load();
}

void MapGridManage::removeObjectSet(int id, bool unload) {
    const auto entry = getObj(id);
    if (!entry) return;
    takeFromCell(entry);
    if (unload) entry->unload();
}

std::shared_ptr<MapObjectSet> MapGridManage::getObj(int id) const {
    const auto found = mList.find(id);
    return found == mList.end() ? nullptr : found->second;
}

void MapGridManage::setObjectStatic(int id, bool value) {
    if (const auto entry = getObj(id)) entry->isStatic = value;
}

void MapGridManage::objMoveTo(int id, Vec3 pos) {
    const auto entry = getObj(id);
    if (!entry) return;
    // Must come first: `putInCell` overwrites `gridX` and `gridY`, by which the old cell is found.
    takeFromCell(entry);
    putInCell(entry, pos);
}

std::shared_ptr<MapObjectSet> MapGridManage::findMapObject(int objid) const {
    for (const auto& [key, cell] : m_grids) {
        for (const auto& entry : cell->m_objs) {
            // Entries of other kinds have no table row and are passed over.
            const auto* object = dynamic_cast<const MapObjectSetObj*>(entry.get());
            if (object && object->info.id == objid) return entry;
        }
    }
    return nullptr;
}

void MapGridManage::takeFromCell(const std::shared_ptr<MapObjectSet>& obj) {
    if (const auto cell = getGrid(obj->gridX, obj->gridY, false)) std::erase(cell->m_objs, obj);
}

void MapGridManage::putInCell(const std::shared_ptr<MapObjectSet>& obj, Vec3 position) {
    const Cell at = pos2grid(position);
    obj->gridX = at.x;
    obj->gridY = at.y;
    getGrid(at.x, at.y, true)->m_objs.push_back(obj);
}

bool MapGridManage::updatePlayer(Ref<Object> player) {
    const Cell cell = pos2grid(player->position());
    const auto [known, isNew] = playersPosition.try_emplace(player.id(), cell);
    // `known` still holds the old cell for a player seen before; the exchange stores the new one
    // and compares the two. A new player always goes on, so his first area loads.
    if (!isNew && std::exchange(known->second, cell) == cell) return false;
    if (isNew) playerY = player->position().y + OutlineLift;
    playerAreaChange(player.id(), cell);
    updateArea();
    return true;
}

void MapGridManage::updateArea() {
    // Cells around a player are stamped with the new number, so a loaded cell with an older one
    // lies outside all the areas.
    ++updateTick;
    std::vector<std::shared_ptr<MapGrid>> near, left;
    for (const auto& [player, centre] : playersPosition) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // Places without entries have no cell, and none is made for them here.
                const auto cell = getGrid(safeAdd(centre.x, dx), safeAdd(centre.y, dy), false);
                if (!cell) continue;
                cell->updateTick = updateTick;
                // Where two players' areas overlap, a cell is listed twice; its second `load` does
                // nothing.
                near.push_back(cell);
            }
        }
    }
    for (const auto& [key, cell] : m_grids) {
        if (cell->loaded && cell->updateTick != updateTick) left.push_back(cell);
    }
    // Only now, after the walk over `m_grids`, since listeners may add cells to it.
    for (const auto& cell : near) cell->load();
    for (const auto& cell : left) cell->unload(false);
}

void MapGridManage::drawPlayerArea(std::uint64_t key) const {
    const auto player = playersPosition.find(key);
    if (player == playersPosition.end()) return;
    const Ref<Object> outlines = Object::create("playerArea");
    destroyAfter(outlines, OutlineSeconds);
    for (int index = 0; index < 9; ++index) {
        // The index runs row by row: 0 gives (-1, -1), 4 the player's own cell and 5 gives (1, 0).
        const Vec2 cell = Vec2(player->second) + Vec2(index % 3 - 1, index / 3 - 1);
        if (cell.x < 0 || cell.y < 0) continue;
        const Ref<LineRenderer> line = Object::create("cell", outlines)->add<LineRenderer>();
        line->color = {0, 1, 0};
        // The first corner comes again at the end to close the square.
        for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1), Vec2(0, 0)}) {
            const Vec2 point = (cell + corner) * float{GridSize} + Origin;
            line->points.emplace_back(point.x, playerY, point.y);
        }
    }
}

MapGridManage::Cell MapGridManage::pos2grid(Vec3 position) {
    // Rounds down rather than toward zero: x = 5 gives 1005 / 12 = 83.75, so cell 83, and x =
    // -1001 gives cell -1, not 0.
    return {floorToInt((position.x - Origin) / GridSize), floorToInt((position.z - Origin) / GridSize)};
}

std::uint64_t MapGridManage::getGridKay(Cell cell) {
    // Both halves go through 32 unsigned bits, or the sign of a negative y would spread over x:
    // (1, -1) becomes 0x00000001FFFFFFFF.
    return std::uint64_t{static_cast<std::uint32_t>(cell.x)} << 32 | static_cast<std::uint32_t>(cell.y);
}

bool MapGridManage::checkPlayerArea(Ref<Object> go, int range) const {
    const Cell at = pos2grid(go->position());
    // In 64 bits the difference of two cell numbers cannot overflow. A range of 1 means the same
    // cell, 2 the 3 × 3 cells around; 0 matches nothing. The players' cells are those last
    // recorded by `updatePlayer`.
    const auto within = [range](std::int64_t a, std::int64_t b) { return std::abs(a - b) < range; };
    return std::ranges::any_of(playersPosition, [&](const auto& player) {
        return within(player.second.x, at.x) && within(player.second.y, at.y);
    });
}

bool MapGridManage::checkPlayerDistance(Ref<Object> target, float distance) const {
    return checkPlayerDistance(target->position(), distance);
}

bool MapGridManage::checkPlayerDistance(Vec3 position, float distance) const {
    return anyPlayer([&](Vec3 player) { return glm::distance(player, position) <= distance; });
}

bool MapGridManage::checkPlayerDistance(float x, float z, float distance) const {
    return anyPlayer([&](Vec3 player) { return glm::distance(flat(player), Vec3{x, 0, z}) <= distance; });
}

}  // namespace game
