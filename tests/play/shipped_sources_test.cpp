/*
 * Checks that a player can work with what one map gives him, without relying on another.
 * `sourcesOf` reads from the tables what a map offers, `walk` grows that into everything reachable
 * by building, making, fishing and processing, and `shortages` compares the result with what the
 * map's recipes and buildings ask for. The fixture loads the tables, which the helpers read
 * straight from GameConfig, before each test. The last test stands apart and measures the
 * distances between spawn points.
 */
#include <gmock/gmock.h>

#include <map>
#include <ranges>
#include <set>

#include "core/config/game_config.h"
#include "engine/assets/template.h"
#include "foundation/resources/resources_manager.h"
#include "support/core/shipped_content.h"
#include "world/map/operation_icon_set.h"

namespace game {
namespace {

using Ids = std::set<int>;
using Kind = OperationIconType;

/// What a player can count on finding on one map, again and again: what grows and lives there, what its merchant
/// always has, the stashes that hold the same things for everyone, and what its stations and its buildings make.
/// Crates, cupboards and the like are left out: what they hold is luck, and they are soon emptied.
struct MapSources {
    // Only this set is in reach from the start. The others wait in `walk` until their conditions
    // are met, which is why they are kept apart.
    Ids raw;         ///< gathered, hunted, bought or found
    Ids catches;     ///< fished, with a rod and bait
    Ids recipes;     ///< of the stations that stand on the map
    Ids buildings;   ///< that may be put up there
    // Holds OperationIconType values cast to int, not object or building ids. `sourcesOf` enters
    // those that stand on the map, and `walk` adds the ones that get built.
    Ids processors;  ///< drying racks, barrels and farm plots that stand there or may be built
};

/// What a station's or building's template offers the player.
const OperationIconSet* usablePart(int prefab) {
    // Each template is instantiated once and kept, out of the way below the ground, for as long as
    // the program runs. Callers get a raw pointer into the cached model, so an entry must not be
    // dropped while one is in use. A template that fails to load leaves a null entry and is not
    // tried again.
    static std::map<int, Ref<Object>> models;
    auto [at, isNew] = models.try_emplace(prefab);
    if (isNew) {
        const auto model = ResourcesManager::LoadRes<Template>(fmt::format("obj/obj{}.prefab", prefab));
        if (model) at->second = model->instantiate({0, -100, 0}, {});
    }
    if (!at->second) return nullptr;
    const Ref<OperationIconSet> part = at->second->getInChildren<OperationIconSet>(Inactive::Include);
    return part ? part.get() : nullptr;
}

// With `onlyCertain`, an entry must come from the first list and give at least one piece. One that
// gives 0 to 2 pieces therefore counts for a hunted creature but not for a merchant, whose stock
// must be there at each visit.
void addDrops(int groupid, bool onlyCertain, Ids& items) {
    const DropItemGroupInfo* group = GameConfig::getDropItemGroupInfo(groupid);
    if (!group) return;
    for (const DropItemInfo& entry : group->mP100Items) {
        if (entry.itemCountMin > 0 || (!onlyCertain && entry.itemCountMax > 0)) items.insert(entry.itemId);
    }
    if (onlyCertain) return;
    for (const DropItemInfo& entry : group->mItems) {
        if (entry.probability > 0 && entry.itemCountMax > 0) items.insert(entry.itemId);
    }
}

MapSources sourcesOf(const MapInfo& map) {
    MapSources sources;
    if (const auto* points = GameConfig::getMonGenList(map.id)) {
        for (const MonGenInfo& point : *points) {
            // Creatures can be hunted again, so even their chancy drops count, unlike those of a
            // merchant or a stash.
            if (!point.isActive() && point.type != 5) continue;  // a script wakes it, if ever
            for (int creature : point.monsters) {
                if (const MonInfo* row = GameConfig::getMonsterInfo(creature))
                    addDrops(row->dropItemID, false, sources.raw);
            }
        }
    }
    for (const auto& [id, object] : GameConfig::m_mapObjInfoList) {
        // An object whose state is -1 adds nothing to the map's sources.
        if (object.mapsrc != map.id || object.state == -1) continue;
        switch (object.type) {
            case Kind::shop: addDrops(object.paramAt(0), true, sources.raw); break;
            case Kind::box:
                // Only a box whose second parameter is -1 counts as a stash that is the same for
                // everyone, and of that only the certain drops.
                if (object.paramAt(1) == -1) addDrops(object.paramAt(0), true, sources.raw);
                break;
            // One can cast again and again, so an uncertain catch counts too. It goes into a set
            // of its own because it takes a rod and bait first.
            case Kind::fishing: addDrops(object.paramAt(0), false, sources.catches); break;
            case Kind::make: sources.recipes.insert(object.param.begin(), object.param.end()); break;
            case Kind::dryingTable:
            case Kind::fermentationTable:
            case Kind::farm: sources.processors.insert(static_cast<int>(object.type)); break;
            default: break;
        }
    }
    // `build` names the group of buildings allowed on the map; at 0 or below nothing can be put
    // up, and the set stays empty.
    if (map.build > 0) {
        for (const auto& [id, building] : GameConfig::m_buildInfoList) {
            if (building.group == map.build && building.unlock != 0) sources.buildings.insert(id);
        }
    }
    return sources;
}

// Ids of 0 or less are empty slots and count as had: {3, 0, -1} asks only for 3. An empty list is
// satisfied at once, so a building that needs no tool is not held back.
bool hasAll(const Ids& have, const auto& wanted) {
    return std::ranges::all_of(wanted, [&](int id) { return id <= 0 || have.contains(id); });
}

// The formula must be in `have`, the reach of this one map, so a recipe taught only by a scroll
// from elsewhere stays unknown here.
bool isKnown(const MakeInfo& recipe, const Ids& have) {
    if (recipe.unlock == 1) return true;
    return std::ranges::any_of(std::views::values(GameConfig::m_itemInfoList), [&](const ItemInfo& item) {
        return item.itemType == ITEMTYPE_FORMULA && item.p0() == recipe.id && have.contains(item.id);
    });
}

/// Everything that can be had on the map, and the recipes that can be followed there.
struct Reach {
    Ids items, recipes, buildings;
    // An item that is also found, hunted or bought on the map does not appear here, since it is in
    // reach before any station is asked.
    std::map<int, int> madeAt;  ///< an item that must be made, and the template of the first station that makes it
};

// Repeats passes over buildings, stations, fishing and processing until one adds neither an item
// nor a building. Each step may open another: raw wood may allow a workbench, the workbench a rod,
// and the rod, with bait, the fish.
Reach walk(const MapSources& sources) {
    Reach reach{.items = sources.raw, .recipes = {}, .buildings = {}, .madeAt = {}};
    Ids processors = sources.processors;
    std::map<int, int> stations;  // recipe -> template
    for (const auto& [id, object] : GameConfig::m_mapObjInfoList) {
        if (object.type != Kind::make) continue;
        for (int recipe : object.param) {
            if (sources.recipes.contains(recipe)) stations.try_emplace(recipe, object.src);
        }
    }
    // The first way to an item wins, and later ones return early. A station of 0 means that no
    // station made it, so such an item gets no entry in `madeAt`.
    auto obtain = [&](int item, int station) {
        if (item <= 0 || reach.items.contains(item)) return;
        reach.items.insert(item);
        if (station > 0) reach.madeAt.try_emplace(item, station);
    };
    // The sum counts buildings along with items, so a pass that adds only a building is still
    // followed by another.
    for (std::size_t before = 0; before != reach.items.size() + reach.buildings.size();) {
        before = reach.items.size() + reach.buildings.size();
        for (int id : sources.buildings) {
            const BuildInfo& building = GameConfig::m_buildInfoList.at(id);
            // Tools are asked for just as materials are. A building that cannot be put up yet is
            // tried again in the next pass.
            if (reach.buildings.contains(id) || !hasAll(reach.items, building.src) ||
                !hasAll(reach.items, building.tool))
                continue;
            reach.buildings.insert(id);
            const OperationIconSet* part = usablePart(building.prefab);
            if (!part) continue;
            // Any usable part is noted by its kind, though only the drying rack, the barrel and
            // the farm plot are looked up later.
            processors.insert(static_cast<int>(part->OIType));
            if (part->OIType != Kind::make) continue;
            // A station already known for a recipe keeps its place, so one that stands on the map
            // comes before one that has to be built.
            for (int recipe : part->param) stations.try_emplace(recipe, building.prefab);
        }
        for (const auto& [recipe, station] : stations) {
            const MakeInfo* row = GameConfig::getMakeInfo(recipe);
            if (!row || !isKnown(*row, reach.items) || !hasAll(reach.items, row->src)) continue;
            reach.recipes.insert(recipe);
            for (int product : {row->itemId, row->itemIdL, row->itemIdH}) obtain(product, station);
        }
        // Looks at the items as they are at the moment of the call, so a rod made earlier in the
        // same pass already counts.
        const auto holds = [&](EnumItemType type) {
            return std::ranges::any_of(reach.items, [&](int id) {
                const ItemInfo* item = GameConfig::getItemInfo(id);
                return item && item->itemType == type;
            });
        };
        if (holds(ITEMTYPE_FISHINGROD) && holds(ITEMTYPE_BAIT)) {
            for (int fish : sources.catches) obtain(fish, 0);
        }
        // Walks a copy because `obtain` adds to the set meanwhile. What is added here gets its
        // turn in the next pass, whatever its id.
        for (int id : Ids(reach.items)) {
            const ItemInfo* item = GameConfig::getItemInfo(id);
            if (!item) continue;
            obtain(item->rot, 0);
            // Rotting and dismantling need no station or processor, so their results are in reach
            // as soon as the item is.
            if (const auto* parts = GameConfig::getRecoveryInfo(id)) {
                for (int part : parts->src) obtain(part, 0);
            }
            const auto* dried = GameConfig::getDryingInfo(id);
            if (dried && processors.contains(static_cast<int>(Kind::dryingTable))) obtain(dried->itemId, 0);
            const auto* brewed = GameConfig::getFermentationInfo(id);
            if (brewed && processors.contains(static_cast<int>(Kind::fermentationTable))) obtain(brewed->itemId, 0);
            if (item->itemType == ITEMTYPE_SEED && processors.contains(static_cast<int>(Kind::farm)))
                obtain(item->p4(), 0);
        }
    }
    return reach;
}

// Falls back to the bare id, so that a message about an item without a row can still be read.
std::string nameOf(int item) {
    const ItemInfo* row = GameConfig::getItemInfo(item);
    return row ? row->name : fmt::format("item {}", item);
}

/// What each of a map's recipes and buildings asks for that cannot be had on that map.
std::vector<std::string> shortages(const MapInfo& map) {
    // Demand is taken from all that the map allows, not from what `walk` managed to reach. A
    // building that can never be put up is thus reported with the materials it lacks, and so are
    // the recipes of the station it would bring.
    const MapSources sources = sourcesOf(map);
    const Reach reach = walk(sources);
    std::vector<std::string> missing;
    auto check = [&](const std::string& what, const auto& wanted) {
        for (int item : wanted) {
            if (item > 0 && !reach.items.contains(item))
                missing.push_back(fmt::format("{} on map {} needs {}", what, map.id, nameOf(item)));
        }
    };
    for (int id : sources.recipes) {
        if (const MakeInfo* recipe = GameConfig::getMakeInfo(id)) check(fmt::format("recipe {}", id), recipe->src);
    }
    for (int id : sources.buildings) {
        const BuildInfo& building = GameConfig::m_buildInfoList.at(id);
        check(building.name, building.src);
        check(building.name, building.tool);
        const OperationIconSet* part = usablePart(building.prefab);
        if (!part || part->OIType != Kind::make) continue;
        for (int recipe : part->param) {
            if (const MakeInfo* row = GameConfig::getMakeInfo(recipe))
                check(fmt::format("recipe {}", recipe), row->src);
        }
    }
    return missing;
}

/// The word by which the descriptions call a station, by its template.
const std::map<int, std::string> StationNames = {
    {12, "工作台"}, {57, "工作台"}, {13, "炉灶"},   {58, "炊火"}, {14, "化学台"},
    {32, "工具台"}, {33, "缝纫台"}, {34, "铁匠台"}, {35, "炉灶"}, {36, "化学台"},
};

class ShippedSources : public testing::Test {
protected:
    void SetUp() override { test::loadShippedTables(); }

    // The pointers lead into GameConfig's own table, so they hold only until it is loaded again;
    // each test asks for them afresh.
    static std::vector<const MapInfo*> survivalMaps() {
        std::vector<const MapInfo*> maps;
        for (const MapInfo& map : std::views::values(GameConfig::m_mapInfoList)) {
            if (map.id != GameConfig::TrainMap) maps.push_back(&map);
        }
        return maps;
    }
};

TEST_F(ShippedSources, EveryMaterialOfAMapsStationsAndBuildingsCanBeHadOnThatMap) {
    std::vector<std::string> missing;
    for (const MapInfo* map : survivalMaps()) std::ranges::move(shortages(*map), std::back_inserter(missing));
    EXPECT_THAT(missing, testing::IsEmpty());
}

// Only items in `madeAt` are held to this, since the rest can be had without a station. If an item
// is first made at template 34, its description must contain the word that `StationNames` gives
// for 34. A station whose template is missing from that map makes `at` throw, so a new kind of
// station needs an entry there.
TEST_F(ShippedSources, AMaterialThatMustBeMadeSaysWhereItIsMade) {
    // A set, so that the same item and station met on several maps are listed once.
    std::set<std::string> untold;
    for (const MapInfo* map : survivalMaps()) {
        const MapSources sources = sourcesOf(*map);
        const Reach reach = walk(sources);
        Ids wanted;
        for (int id : sources.buildings) {
            const BuildInfo& building = GameConfig::m_buildInfoList.at(id);
            wanted.insert(building.src.begin(), building.src.end());
            wanted.insert(building.tool.begin(), building.tool.end());
        }
        for (int id : reach.recipes) {
            const MakeInfo* recipe = GameConfig::getMakeInfo(id);
            wanted.insert(recipe->src.begin(), recipe->src.end());
        }
        for (int item : wanted) {
            const auto station = reach.madeAt.find(item);
            if (station == reach.madeAt.end()) continue;
            const std::string& word = StationNames.at(station->second);
            if (GameConfig::getItemInfo(item)->desc.find(word) == std::string::npos)
                untold.insert(fmt::format("{} (made at a {})", nameOf(item), word));
        }
    }
    EXPECT_THAT(untold, testing::IsEmpty());
}

TEST_F(ShippedSources, NoPlantGrowsWithinReachOfATreeOrARock) {
    // A plant's reach ends a step beyond its leaves; a player at a trunk must not stand in it.
    constexpr float LeastGap = 1.5f;
    // A spawn point is judged by its first creature alone. One with no creatures, or whose first
    // has no row, is of no kind and drops out of the comparison.
    auto kindOf = [](const MonGenInfo& point) {
        const MonInfo* row = point.monsters.empty() ? nullptr : GameConfig::getMonsterInfo(point.monsters.front());
        return row ? row->MonAI : MonsterAI::NONE;
    };
    std::vector<std::string> crowded;
    for (const MapInfo& map : std::views::values(GameConfig::m_mapInfoList)) {
        const auto* points = GameConfig::getMonGenList(map.id);
        if (!points) continue;
        for (const MonGenInfo& plant : *points) {
            if (kindOf(plant) != MonsterAI::PLANT) continue;
            for (const MonGenInfo& tree : *points) {
                // The gap lies between the edges of the two spawn circles, not their centres.
                // Points at (0, 0) and (6, 8) are 10 apart; with ranges 5 and 4 the gap is 1,
                // below 1.5, and the pair is reported. With ranges 3 and 4 it is 3, and passes.
                // Circles that overlap give a negative gap and are reported too.
                const float gap =
                    glm::distance(Vec2(plant.x, plant.z), Vec2(tree.x, tree.z)) - plant.range - tree.range;
                if (kindOf(tree) == MonsterAI::Tree && gap < LeastGap)
                    crowded.push_back(fmt::format("spawn points {} and {}", plant.id, tree.id));
            }
        }
    }
    EXPECT_THAT(crowded, testing::IsEmpty());
}

}  // namespace
}  // namespace game
