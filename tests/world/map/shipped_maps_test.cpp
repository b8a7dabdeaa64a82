/*
 * Loads the real tables, scenes and models of the game and checks that its maps can be played. For
 * each map a fixture loads the scene and sets up its objects, leaving the doors out; the tests
 * then flood the ground from the start point and ask what can be reached from there. Other checks
 * compare colours of standing trunks with those of trees that can be felled, and look at how all
 * the maps fit together. Rows are found by the map's src, people and spawn points by its id.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/config/game_config.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/scenes.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/resources/scene_resources_manager.h"
#include "support/core/shipped_content.h"
#include "support/frames.h"

using namespace game;

namespace {

constexpr float GroundHeight = 0.5f;
// Stride is the distance between neighbouring cells, and BodyRadius the half width of the person
// tested on each of them.
constexpr float Stride = 0.4f, BodyRadius = 0.32f;

bool isDoor(const MapObjInfo& row) {
    return row.type == OperationIconType::door || row.type == OperationIconType::hideDoor;
}

/// Whether a person can stand there, on something no higher than a step.
bool isFree(Vec3 place) {
    // The sphere's centre is at 0.5 + 0.2 + 0.32 = 1.02, so its lowest point is 0.2 above the
    // ground and anything lower is stepped over. Triggers are areas and not obstacles.
    const Volume shins = Volume::sphere({place.x, GroundHeight + 0.2f + BodyRadius, place.z}, BodyRadius);
    return !Physics::overlapsAny(shins, AllLayers, Triggers::Ignore);
}

/// All the ground that can be walked to from one place.
class Walkable {
public:
    // Floods the ground with a stack of cells still to be tried. The map's border is expected to
    // stop it; centery and height describe the z axis. A start that isn't free leaves the set
    // empty.
    Walkable(Vec3 start, const MapInfo& map) {
        std::vector<Cell> open{cellAt(start)};
        while (!open.empty()) {
            const Cell cell = open.back();
            open.pop_back();
            const Vec3 place = placeOf(cell);
            // A cell can be pushed by several neighbours before its turn comes, so it is checked
            // when taken from the stack and not when put on it.
            if (cells_.contains(cell) || !isFree(place)) continue;
            // Checked after isFree, so blocked cells beyond the edge do no harm. A free one means
            // a gap in the border, and without the exception the flood would run on through it.
            if (std::abs(place.x - map.centerx) > map.width / 2 || std::abs(place.z - map.centery) > map.height / 2)
                throw std::runtime_error(fmt::format("the border is open toward {}, {}", place.x, place.z));
            cells_.insert(cell);
            const auto [x, z] = cell;
            open.insert(open.end(), {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}});
        }
    }

    // Height is ignored, and the place is judged by its nearest cell: x = 0.9 is 2.25 strides, so
    // the cell centred on 0.8 answers for it.
    bool contains(Vec3 place) const { return cells_.contains(cellAt(place)); }

    /// How far the ground reaches from west to east and from south to north, in metres.
    Vec2 span() const {
        Vec2 low(cells_.begin()->first, cells_.begin()->second), high = low;
        for (const auto& [x, z] : cells_) {
            low = glm::min(low, Vec2(x, z));
            high = glm::max(high, Vec2(x, z));
        }
        // Measured between the centres of the outermost cells: columns 0 to 300 make 300 * 0.4 =
        // 120 m. The y of the result is the extent along z.
        return (high - low) * Stride;
    }

    /// Whether the object's operation is offered anywhere on it.
    bool reaches(const MapObjInfo& row) const {
        // The box's offset is given in the object's own axes, so it has to be turned with the
        // object before it is added to the position. The sizes are full lengths, hence the
        // halving.
        const Quat turn = fromEuler(row.rx, row.ry, row.rz);
        const Volume reach = Volume::box(Vec3(row.x, row.y, row.z) + turn * Vec3(row.ccx, row.ccy, row.ccz),
                                         Vec3(row.csx, row.csy, row.csz) / 2.0f, turn);
        // A body standing just outside the box can still touch it. Its radius of 0.32 is less than
        // one stride, so a margin of one stride includes every cell that matters.
        const Bounds near = grown(reach.bounds(), Vec3(Stride));
        const Cell low = cellAt(near.min), high = cellAt(near.max);
        for (int x = low.first; x <= high.first; ++x) {
            for (int z = low.second; z <= high.second; ++z) {
                if (cells_.contains({x, z}) && overlap(Volume::sphere(placeOf({x, z}) + Up, BodyRadius), reach))
                    return true;
            }
        }
        return false;
    }

private:
    using Cell = std::pair<int, int>;
    // Rounds to the nearest cell, on both sides of zero alike; a plain cast would make the cell at
    // zero twice as wide.
    static Cell cellAt(Vec3 place) { return {std::lround(place.x / Stride), std::lround(place.z / Stride)}; }
    static Vec3 placeOf(Cell cell) { return {cell.first * Stride, GroundHeight, cell.second * Stride}; }

    std::set<Cell> cells_;
};

/// A map's scene with all of its objects standing at once, and its doors open.
class ShippedMap : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        test::loadShippedTables();
        map = GameConfig::GetMapInfo(GetParam());
        ASSERT_TRUE(map && SceneResourcesManager::LoadSceneAsync(fmt::format("map{}", map->src)));
        // The scene loads in the background, and its start point is the sign that it has arrived.
        // Reading the position below before that would find nothing.
        ASSERT_TRUE(test::waitUntil([] { return !Scenes::findTagged("StartPoint").empty(); }));
        start = Scenes::findTagged("StartPoint").front()->position();
        for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
            if (row.mapsrc == map->src) rows.push_back(row);
        }
        for (const MapObjInfo& row : rows) {
            // Doors stay in rows but are not placed, so their openings count as open ground while
            // their own reach is still tested.
            if (!isDoor(row)) objects[row.id] = place(row);
        }
    }

    // Throws on a missing model, so that the test names the object at fault.
    static Ref<Object> place(const MapObjInfo& row) {
        const auto model = ResourcesManager::LoadRes<Template>(fmt::format("obj/obj{}.prefab", row.src));
        if (!model) throw std::runtime_error(fmt::format("object {} has no template", row.id));
        return model->instantiate({row.x, row.y, row.z}, fromEuler(row.rx, row.ry, row.rz));
    }

    const MapInfo* map = nullptr;
    Vec3 start;
    std::vector<MapObjInfo> rows;
    std::map<int, Ref<Object>> objects;
};

TEST_P(ShippedMap, IsClosedAndEverythingOnItCanBeWalkedTo) {
    constexpr float SurvivalMapSpan = 120;
    // Building this is already the test for a closed border, since it throws when the flood gets
    // out.
    const Walkable ground(start, *map);
    if (map->id != GameConfig::TrainMap) {
        EXPECT_GE(ground.span().x, SurvivalMapSpan);
        EXPECT_GE(ground.span().y, SurvivalMapSpan);
    }
    for (Ref<Object> point : Scenes::findTagged("StartPoint")) EXPECT_TRUE(ground.contains(point->position()));
    for (const MapObjInfo& row : rows) {
        EXPECT_TRUE(ground.reaches(row)) << "object " << row.id;
        if (row.type != OperationIconType::mapGate) continue;
        // This is where the gate's model marks the way back, and it must not lie inside an
        // obstacle or beyond the border.
        EXPECT_TRUE(ground.contains(objects[row.id]->find("goback")->position())) << "gate " << row.id;
        // The gate's parameters name its counterpart on another map, and that one has to name this
        // map in return. A gate that leads one way fails here.
        const MapObjInfo* back = GameConfig::getGateMapObjInfo(row.paramAt(1), row.paramAt(2));
        EXPECT_TRUE(back && back->paramAt(1) == map->id) << "gate " << row.id;
    }
    for (const NpcInfo* person : GameConfig::getNpcInfoListWithMap(map->id))
        EXPECT_TRUE(ground.contains({person->x, person->y, person->z})) << "person " << person->id;
    for (const MonGenInfo& spawn : *GameConfig::getMonGenList(map->id)) {
        // A trunk here and there does no harm: what is made in one is pushed out of it.
        int free = 0;
        // Tries 25 places from -range to +range on both axes: a range of 4 gives offsets of -4,
        // -2, 0, 2 and 4. With 18 needed, up to 7 may be blocked.
        for (int x = -2; x <= 2; ++x) {
            for (int z = -2; z <= 2; ++z)
                free += ground.contains(Vec3(spawn.x, 0, spawn.z) + Vec3(x, 0, z) * (spawn.range / 2));
        }
        EXPECT_GE(free, 18) << "spawn point " << spawn.id;
    }
}

TEST_P(ShippedMap, WhatIsIndoorsCannotBeReachedThroughAWall) {
    std::vector<Vec3> doors;
    for (const MapObjInfo& row : rows) {
        // Here the doors are placed, and shut. This has to happen before the flood below, which
        // would otherwise walk in through the openings.
        if (isDoor(row)) doors.push_back(place(row)->position());
    }
    const Walkable outside(start, *map);
    for (const MapObjInfo& row : rows) {
        const Vec3 at(row.x, row.y, row.z);
        // An object counts as indoors when there is a roof within 10 m above it.
        const auto roof = Physics::raycast(at + Up, Up, 10, Layers::mask({"roof"}));
        if (!roof || isDoor(row)) continue;
        // Stretches the roof's box down past the floor. With the roof hit 3 m up the ray, which
        // starts one Up above the object, the box grows by 5 and ends below the object, so doors
        // at ground level fall inside it. The 0.2 at the sides takes in doors set in the outer
        // wall.
        const Bounds house = grown(roof->collider->bounds(), Vec3(0.2f, roof->distance + 2, 0.2f));
        const bool hasDoor = std::ranges::any_of(doors, [&](Vec3 door) { return overlap(house, Bounds{door, door}); });
        // A roof without a door is an open shelter, and what lies under it may be reached freely.
        EXPECT_FALSE(hasDoor && outside.reaches(row)) << "object " << row.id;
    }
}

/// The colour that covers most of a mesh.
Texture::Pixel mainColour(const Mesh& mesh) {
    // Colours are summed by area and not by number of corners, so a finely divided detail doesn't
    // outweigh a large plain surface.
    std::map<std::array<std::uint8_t, 3>, float> area;
    for (const Mesh::Part& part : mesh.parts()) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const Mesh::Vertex& a = part.vertices[part.indices[i]];
            const Vec3 b = part.vertices[part.indices[i + 1]].position, c = part.vertices[part.indices[i + 2]].position;
            // The length of the cross product is twice the triangle's area; the factor is the same
            // for all and doesn't change which is largest. A triangle counts wholly for the colour
            // of its first corner.
            area[{a.color.r, a.color.g, a.color.b}] += glm::length(glm::cross(b - a.position, c - a.position));
        }
    }
    const auto most = std::ranges::max_element(area, {}, [](const auto& entry) { return entry.second; });
    return {most->first[0], most->first[1], most->first[2], 255};
}

/// Whether `a` is `b` in a lighter or darker shade, as the scenery varies the tone of each tree it places.
bool alike(Texture::Pixel a, Texture::Pixel b) {
    constexpr float Near = 4, MostShade = 0.15f;
    const Vec3 seen(a.r, a.g, a.b), bark(b.r, b.g, b.b);
    // Compares overall brightness first. Bark of (100, 80, 60) against (110, 88, 66) gives 264 /
    // 240 = 1.1, which is within the limit. The lower bound of 1 avoids a division by zero for
    // black bark.
    const float shade = (seen.x + seen.y + seen.z) / std::max(bark.x + bark.y + bark.z, 1.0f);
    if (std::abs(shade - 1) > MostShade) return false;
    // With the shade taken out, only a difference in hue is left. For the same bark, (110, 80, 74)
    // also has a shade of 1.1 but is 8 off in green and blue, so it is not alike.
    const Vec3 off = glm::abs(seen - bark * shade);
    return off.x <= Near && off.y <= Near && off.z <= Near;
}

/// The bark of each tree that falls to an axe for its wood: the main colour of the part that falls.
std::map<int, Texture::Pixel> barkOfTreesThatFall() {
    constexpr int Wood = 10001;
    std::map<int, Texture::Pixel> barks;
    for (const auto& [id, row] : GameConfig::m_monsterInfo) {
        const DropItemGroupInfo* loot = GameConfig::getDropItemGroupInfo(row.dropItemID);
        if (row.MonAI != MonsterAI::Tree || !loot) continue;
        const auto givesWood = [](const DropItemInfo& entry) { return entry.itemId == Wood; };
        // Wood in either of the two loot lists makes it a tree worth felling.
        if (std::ranges::none_of(loot->mP100Items, givesWood) && std::ranges::none_of(loot->mItems, givesWood))
            continue;
        const auto model = ResourcesManager::LoadRes<Template>(fmt::format("mon/mon{}.prefab", row.src));
        const Ref<Object> tree = model->instantiate();
        const Ref<Object> timber = tree->findDeep("timber");
        if (!timber) throw std::runtime_error(fmt::format("tree {} has no part that falls", id));
        barks[id] = mainColour(*timber->get<MeshRenderer>()->mesh());
        // The sample was made only to be measured. Left standing, it could be found among the live
        // renderers and match its own bark.
        engine::destroy(tree);
    }
    return barks;
}

// A newcomer swings at a tree that looks like those that fall, and nothing happens. So nothing else that stands on a
// trunk, a slim upright capsule up its middle, wears their bark; pale cloth, bones and painted drums are no trunks.
TEST_P(ShippedMap, OnlyTreesThatFallWearTheirBark) {
    const std::map<int, Texture::Pixel> barks = barkOfTreesThatFall();
    ASSERT_FALSE(barks.empty());
    test::runFrames();
    std::map<std::string, int> lookalikes;
    for (const MeshRenderer* renderer : MeshRenderer::live()) {
        constexpr float ThickestTrunk = 0.5f;
        const Ref<CapsuleCollider> trunk = renderer->object().get<CapsuleCollider>();
        // Keeps only objects with a capsule of at most 0.5 radius whose centre lies on the
        // object's upright axis; everything else is no trunk.
        if (!renderer->mesh() || !trunk || trunk->radius() > ThickestTrunk || glm::length(flat(trunk->center())) > 0)
            continue;
        for (const Mesh::Part& part : renderer->mesh()->parts()) {
            for (const Mesh::Vertex& corner : part.vertices) {
                // One matching corner is enough to report an object, whatever its main colour is.
                for (const auto& [tree, bark] : barks)
                    lookalikes[renderer->object().name()] += alike(corner.color, bark);
            }
        }
    }
    // Adding to the map also makes an entry of 0 for every trunk that was looked at, so those
    // without a match are dropped before the check.
    std::erase_if(lookalikes, [](const auto& entry) { return entry.second == 0; });
    EXPECT_THAT(lookalikes, testing::IsEmpty());
}

TEST(ShippedMaps, MakeALinkedValleyWithEveryKindOfMap) {
    constexpr int Quarantine = 240, TidePoint = 5, SeveralStarts = 3, SurvivalMaps = 4;
    test::loadShippedTables();
    std::set<int> starts, safe, closedToTheBike, tides, linked, places;
    for (const auto& [id, map] : GameConfig::m_mapInfoList) {
        // The training map stands apart from the valley and is left out of all the counts below.
        if (id == GameConfig::TrainMap) continue;
        if (map.startmap > 0) starts.insert(id);
        if (map.build > 0) safe.insert(id);
        if (map.motor == 1) closedToTheBike.insert(id);
        for (const MonGenInfo& spawn : *GameConfig::getMonGenList(id)) {
            if (spawn.type == TidePoint) tides.insert(id);
        }
        EXPECT_TRUE(ResourcesManager::LoadRes<Texture>(fmt::format("minimap/minimap{}.png", id))) << "map " << id;
        // Packs both coordinates into one number, so 12 and 34 become 120034. The insertion fails
        // when two maps have the same place on the world map, and so places ends up with one entry
        // for each sound map.
        EXPECT_TRUE(map.wx > 0 && map.wy > 0 && places.insert(map.wx * 10000 + map.wy).second) << "map " << id;
    }
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.type == OperationIconType::mapGate && row.mapsrc != GameConfig::TrainMap) linked.insert(row.mapsrc);
    }
    EXPECT_GE(places.size(), SurvivalMaps);
    EXPECT_EQ(linked.size(), places.size()) << "every survival map has a gate";
    EXPECT_GE(starts.size(), SeveralStarts);
    EXPECT_FALSE(safe.empty());
    EXPECT_FALSE(closedToTheBike.empty());
    EXPECT_FALSE(tides.empty());
    EXPECT_TRUE(GameConfig::GetMapInfo(Quarantine));
    EXPECT_TRUE(ResourcesManager::LoadRes<Texture>("minimap/minimap1000.png")) << "the world map";
}

// The values are map ids and also become the test names, so a failure shows which map it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Each, ShippedMap, testing::Values(1, 2, 3, 4, 5, 240), testing::PrintToStringParamName());

}  // namespace
