#pragma once

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/building/moving_building.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test::home {

using namespace game;

// clang-format off
enum Recipe : int {
    Floor = 50, Wall, WindowWall, DoorWall, Roof, Fence, Chest, Workbench, CookingFire, Rack, Barrel, WaterButt, Torch,
    Plot, Compost, Kennel, Bed,
};
enum Item : int {
    Potato = 1103, Tomato = 1105, Meat = 1106, Water = 1201, EmptyBottle = 1202, PotatoSeed = 1501, TomatoSeed = 1503, Fertiliser = 1504, Tent = 2201,
    Locker = 2202, Plank = 10002, Stone = 10003, Nails = 10004,
};
// clang-format on

/// The middle of the camp's building ground.
constexpr Vec3 Site{-34, 0.5f, 4};

MATCHER_P(liesAt, place, "") { return glm::distance(arg, place) < 0.15f; }

/// Gives the player what it takes to build that and chooses it in the build menu.
inline void chooseToBuild(Playtest& game, Recipe recipe) {
    const BuildInfo& row = *GameConfig::getBuildInfo(recipe);
    for (int slot = 0; slot < MaterialSlots; ++slot) {
        if (row.src[slot] > 0) game.give(row.src[slot], row.srcCount[slot]);
        if (row.tool[slot] > 0 && !GameData::inst().getItemDataByDef(row.tool[slot])) game.give(row.tool[slot]);
    }
    game.tap("btn_build");
    for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
        if (slot->id == recipe) game.tap(slot->object());
    }
    game.tap("btn_make");
    runFrames(3);
}

/// Drags the placing crosshair there.
inline void dragCrosshairTo(Vec3 point) {
    Finger finger("img_center");
    finger.moveBy({60, 0});
    finger.moveTo(Vec2(Camera::main()->worldToScreenPoint(point)));
}

/// A new game at noon under a clear sky, just south of the site, with an empty bag and no creature about.
class HomeTest : public testing::Test {
protected:
    /// Without the map's people, unless a test needs them.
    explicit HomeTest(const NewGame& choices = {.map = 1, .people = false}) : game(Playtest::newGame(choices)) {
        game.clearCreatures();
        data.playerData.m_weather = enumWeatherType::sunny;
        data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
        game.skipToHour(12);
        data.playerData.items.clear();
        data.recaleWeight();
        game.teleport(Site - Forward * 3.0f);
        game.wait(1);
    }

    /// Gives the player what it takes and chooses it in the build menu.
    void choose(Recipe recipe) { chooseToBuild(game, recipe); }

    /// Drags the crosshair there.
    static void aimAt(Vec3 point) { dragCrosshairTo(point); }

    /// Answers the id of the building that the piece in hand has become.
    int putDownAt(Vec3 point) {
        const Ref<Object> piece = MovingBuilding::inst->object();
        aimAt(point);
        game.tap("btn_ok");
        if (game.isOpen(UIPanelType::Put)) throw std::runtime_error("the place was refused");
        runFrames(3);
        return piece->get<BuildingController>()->id;
    }

    int build(Recipe recipe, Vec3 point) {
        choose(recipe);
        return putDownAt(point);
    }

    static Ref<BuildingController> building(int id) { return findLive(BuildingController::buildingList, id); }

    /// Taps the operation button of that kind of thing.
    void operate(OperationIconType kind) {
        const auto& near = OperationIconControl::enterList;
        const auto point = std::ranges::find(near, kind, [](Ref<OperationIconControl> each) { return each->type; });
        if (point == near.end()) throw std::runtime_error("no such thing is in reach");
        game.tap(format("btn_opbtn{0}", point - near.begin()));
        runFrames(2);
    }

    /// Walks to a movable thing and chooses from its menu.
    void useMenu(int id, const char* button) {
        game.use(id);
        game.tap(button);
        runFrames(3);
    }

    /// Moves a single item through the storage panel, which is open, and closes that.
    void store(Item item) { transfer("bagitemlistview", item, "btn_putitem"); }
    void fetch(Item item) { transfer("finditemlistview", item, "btn_takeitem"); }

    void waitForMessage(const std::string& key) {
        game.waitFor(key, [&] { return game.shows(key); });
    }

    Playtest game;
    GameData& data = GameData::inst();

private:
    void transfer(const char* list, Item item, const char* button) {
        game.tapSlot(list, item);
        game.tap(button);
        game.tap("btn_return");
    }
};

}  // namespace test::home
