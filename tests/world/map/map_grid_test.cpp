/*
 * Adds entries to the map grid and moves players about, to see which entries are loaded, unloaded
 * or left alone. The grid divides the ground into square cells and keeps the nine around each
 * player live; it is one shared instance, which the tests reach through the fixture. Moving a
 * player does nothing by itself: the grid learns of it through updatePlayer, whose result tells
 * whether the player has entered another cell.
 */
#include <gmock/gmock.h>

#include "engine/render/line_renderer.h"
#include "world/map/map_grid_manage.h"

namespace game {
namespace {

// Counts its loads, since the loaded flag alone can't tell an entry that stayed from one that was
// dropped and loaded again.
struct CountingEntry : MapObjectSet {
    int loads = 0;

    void load() override {
        MapObjectSet::load();
        ++loads;
    }
};

// Cell borders lie at -4, 8, 20, 32 and so on.
struct MapGridStreaming : testing::Test {
    MapGridManage& grid = MapGridManage::inst();
    Ref<Object> player = Object::create("player");

    std::shared_ptr<CountingEntry> add(float x, float z, bool isStatic = false) {
        auto entry = std::make_shared<CountingEntry>();
        entry->position = {x, 0, z};
        entry->isStatic = isStatic;
        grid.addObjectSet(entry, false);
        return entry;
    }
    bool standAt(float x, float z) {
        player->setPosition({x, 0, z});
        return grid.updatePlayer(player);
    }
};

TEST_F(MapGridStreaming, OnlyTheNineCellsAroundThePlayerAreLive) {
    // From the cell of 0, which runs from -4 to 8, the nine cells cover -16 up to but not
    // including 20. So -16 and 19.9 are inside and 20 is outside. The static gate is loaded as
    // soon as it is added, before there is a player.
    const auto behind = add(-16, -16), edge = add(19.9f, 0), beyond = add(20, 0), gate = add(-10, 0, true);
    const auto switchedOff = add(0, 0);
    switchedOff->isEnable = false;
    EXPECT_TRUE(gate->loaded);

    EXPECT_TRUE(standAt(0, 0));
    EXPECT_TRUE(behind->loaded && edge->loaded);
    EXPECT_FALSE(beyond->loaded || switchedOff->loaded);
    EXPECT_FALSE(standAt(7.9f, 0));

    // The nine cells now cover -4 to 32 along x: 20 comes in, -16 drops out and 19.9 stays. The
    // gate at -10 is outside too, but static entries are kept.
    EXPECT_TRUE(standAt(8, 0));
    EXPECT_TRUE(beyond->loaded && gate->loaded);
    EXPECT_FALSE(behind->loaded);

    standAt(0, 0);
    EXPECT_EQ(behind->loads, 2);
    EXPECT_EQ(edge->loads, 1);
    EXPECT_EQ(gate->loads, 1);
}

TEST_F(MapGridStreaming, ANewCellIsReportedAndItsSurroundingsCanBeOutlined) {
    std::vector<int> columns;
    grid.playerAreaChange.add(player, [&](std::uint64_t, MapGridManage::Cell cell) { columns.push_back(cell.x); });
    for (float x : {0.0f, 7.0f, 8.0f}) standAt(x, 0);
    // Column 83 covers -4 to 8, so 0 and 7 make one report together and 8 makes the second.
    EXPECT_THAT(columns, testing::ElementsAre(83, 84));

    grid.drawPlayerArea(player.id());
    const auto outlines = Scenes::findComponents<LineRenderer>();
    ASSERT_EQ(outlines.size(), 9u);
    // The player stands at x = 8, so the block of nine begins one cell lower, at x = -4 and z =
    // -16.
    EXPECT_EQ(outlines.front()->points.front(), Vec3(-4, 0.1f, -16));
}

TEST_F(MapGridStreaming, ACellNearEitherPlayerStaysLive) {
    const auto here = add(0, 0), there = add(100, 0);
    const Ref<Object> other = Object::create("other");
    other->setPosition({100, 0, 0});
    standAt(0, 0);
    grid.updatePlayer(other);
    EXPECT_TRUE(here->loaded && there->loaded);

    other->setPosition({200, 0, 0});
    grid.updatePlayer(other);
    EXPECT_TRUE(here->loaded);
    EXPECT_FALSE(there->loaded);
}

TEST_F(MapGridStreaming, ANewMapLoadsAroundAPlayerWhoIsInTheSameCellAsBefore) {
    const auto oldGate = add(300, 0, true);
    standAt(0, 0);
    grid.clear();
    EXPECT_FALSE(oldGate->loaded);
    EXPECT_FALSE(grid.getObj(oldGate->id));

    const auto chest = add(1, 1);
    // The player's cell is the same as before the clear. The chest loads only if clearing also
    // forgot where the player was.
    standAt(0, 0);
    EXPECT_TRUE(chest->loaded);
}

TEST_F(MapGridStreaming, EntriesAreRemovedAndMovedButNeverAddedTwice) {
    const auto removed = add(0, 0), released = add(0, 0), moved = add(0, 0);
    standAt(0, 0);
    grid.removeObjectSet(removed->id, true);
    // With false the entry leaves the grid but stays loaded, so it is still there once the player
    // has gone to 100. With true it is unloaded as well.
    grid.removeObjectSet(released->id, false);
    grid.objMoveTo(moved->id, {100, 0, 0});

    standAt(100, 0);
    EXPECT_TRUE(moved->loaded && released->loaded);
    standAt(0, 0);
    EXPECT_FALSE(removed->loaded || moved->loaded);
    // An entry that was once added is refused even after its removal.
    EXPECT_THROW(grid.addObjectSet(removed, false), std::logic_error);
}

}  // namespace
}  // namespace game
