// Stages the pictures of docs/screenshots. Without HOLDOUT_SCREENSHOTS it only checks that each scene comes about
// and that its texts fit.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/panel_message.h"
#include "world/building/moving_building.h"
#include "world/creatures/monster.h"
#include "world/creatures/npc_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"
#include "world/view/camera_control_roll.h"

namespace test {
namespace {

using namespace game;

// clang-format off
enum Map : int { Camp = 1, Woods = 3, Town = 4, Outpost = 5, Quarantine = 240 };
enum Kind : int { Deer = 102, Walker = 105, Runner = 106, Spitter = 107, Brute = 108 };
// Names without a number count up from the one before, so Wall is 51 and Rack is 59. A name put in
// between shifts those after it, and these values serve as keys for GameConfig::getBuildInfo() and
// data.build().
enum Piece : int { Floor = 50, Wall, WindowWall, DoorWall, Roof, Fence, Chest, Workbench, CookingFire, Rack, Butt = 61, Plot = 63 };
enum Item : int {
    Roast = 1108, Water = 1201, Bandage = 1302, Axe = 2013, Machete = 2014, Rifle = 2022, Shotgun = 2023, Crossbow = 2024,
    Cartridge = 3002, Shell = 3003, Bolt = 3004, FireBottle = 3012, Jacket = 4002, Coat = 4003, Fatigues = 4005,
    Backpack = 5002, Cap = 6001, Helmet = 6002, Vest = 7002, Lantern = 8002, Battery = 10006,
};
enum Task : int { GatherWood = 2010, SeeRadio = 2030, FindKey = 2040, FetchParts = 2050, HoldOut = 2080, Serum = 600 };
// clang-format on

constexpr float Ground = 0.5f;
constexpr int LinLan = 2, TideEveryThirdDay = 4;

// The second coordinate of a place is the world's z, not its height: {6, 12.5f} becomes (6, 0.5,
// 12.5).
Vec3 onGround(Vec2 place) { return {place.x, Ground, place.y}; }
Quat heading(float degrees) { return turnAbout(Up, degrees); }

/// Where and when a picture is taken. Angles are degrees from north.
struct Pose {
    Vec2 place;
    int hour = 10;
    // The two angles are independent: view turns the camera, facing turns the player.
    float view = 45, facing = 200;
    enumWeatherType weather = enumWeatherType::sunny;
};

// A test starts a game, dresses the player, travels, and then calls pose(). Creatures for the
// picture come after that, since pose() destroys attackers and place() turns what it creates
// towards where the player stands.
class Gallery : public testing::Test {
protected:
    void startGame() {
        game.startNewGame({.map = Camp, .options = {{GameOptionType::tideInterval, TideEveryThirdDay}}});
        // Only the first entry names std::pair: the list takes its element type from it, and the
        // bare braces after it are converted.
        for (auto [item, count] : {std::pair{Shell, 24}, {Cartridge, 30}, {Bolt, 12}, {FireBottle, 3}, {Battery, 2}}) {
            game.give(item, count);
        }
        int slot = 0;
        for (auto [item, count] : {std::pair{Machete, 1}, {Roast, 3}, {Water, 1}, {Bandage, 5}}) {
            // The quick slots fill in list order, from the machete in 0 to the bandages in 3. They
            // take the id of the item that give() returns, not the Item constant.
            data.setQuickItem(slot++, game.give(item, count)->id);
        }
        wear({Jacket, Backpack, Axe});
    }

    // Adds to what earlier calls put on. Ammunition is loaded once, after the whole list is on,
    // and only if there is some to load.
    void wear(std::initializer_list<Item> items) {
        for (Item item : items) data.setEquipmentItem(game.give(item)->id);
        if (data.getAmmoCount() > 0) data.loadAmmo();
    }

    /// Also shows the step of the story that brings the player there.
    void travelTo(Map map, Task task) {
        game.travelTo(map);
        game.readGuide();
        data.delTask(shownTask);
        // Remembering the task here lets the next journey delete it, so the steps of the story
        // don't pile up: the woods replace GatherWood with SeeRadio, then the town replaces
        // SeeRadio with FindKey.
        data.setTask(shownTask = task, 0);
    }

    /// Also sends away whatever would attack, and waits for the messages to fade.
    void pose(const Pose& pose) {
        // Built from the day and the hour alone, so minutes past the hour are dropped. It comes
        // before the weather's end is worked out, which counts a day from the new time.
        data.playerData.gameTime = data.getGameTimeDay() * MinutesPerDay + pose.hour * MinutesPerHour;
        data.playerData.m_weather = pose.weather;
        data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
        data.updateWeather(false);
        data.setViewHigh(1);
        CameraControlRoll::inst()->object().setRotation(heading(pose.view));
        game.player().setPosAndRotate(onGround(pose.place), Up * pose.facing);
        // The sweep is repeated each second, so attackers that turn up during the wait are removed
        // too.
        for (int seconds = 0; seconds < 7; ++seconds) {
            // Walks a copy of the list, whose Refs keep the creatures at hand, so that destroying
            // one can't upset the loop.
            for (Ref<MonsterBase> creature : std::vector(MonsterBase::MonsterList)) {
                if (creature->isAttacker()) creature->doDestroy();
            }
            game.wait(1);
            game.readGuide();
        }
    }

    void place(Kind kind, Vec2 where) {
        // The direction is flattened, so the creature turns to the player without tilting up or
        // down.
        Monster::create(kind, onGround(where), lookRotation(flat(game.position() - onGround(where))));
    }

    // Adds the full cost on each call, whatever the bag already holds, but a tool only if there is
    // none. Slots whose id is not above zero are skipped.
    void fetchMaterials(Piece piece) {
        const BuildInfo& row = *GameConfig::getBuildInfo(piece);
        for (int slot = 0; slot < MaterialSlots; ++slot) {
            if (row.src[slot] > 0) data.addItem(row.src[slot], row.srcCount[slot], false);
            if (row.tool[slot] > 0 && data.getItemCount(row.tool[slot]) == 0) data.addItem(row.tool[slot], 1, false);
        }
    }

    Playtest game = Playtest::atTitle();
    // Declared after game, because members are initialised in that order and the Playtest is to be
    // set up first.
    GameData& data = GameData::inst();
    Task shownTask = GatherWood;
};

TEST_F(Gallery, TitleAndFarm) {
    game.wait(4);
    game.screenshot("title");

    game.startTraining();
    pose({.place = {6, 12.5f}, .hour = 15, .view = 15});
    game.screenshot("farm");
}

TEST_F(Gallery, Landmarks) {
    startGame();
    pose({.place = {-1, 4.7f}, .hour = 16, .view = 38});
    game.screenshot("camp");

    wear({Cap, Crossbow});
    travelTo(Woods, SeeRadio);
    pose({.place = {-2, 0}, .hour = 15, .view = 135, .facing = 200});
    place(Deer, {-3, -4.5f});
    game.wait(0.3f);
    game.screenshot("woods");

    wear({Shotgun});
    travelTo(Town, FindKey);
    pose({.place = {12, 5}, .hour = 14, .view = 35, .facing = 130});
    place(Walker, {15.5f, 2.5f});
    place(Walker, {18, 5.5f});
    game.wait(1);
    game.screenshot("town");

    wear({Fatigues, Helmet, Vest, Rifle});
    travelTo(Outpost, FetchParts);
    pose({.place = {0, 25.5f}, .hour = 14, .view = 5});
    game.screenshot("outpost");

    wear({Coat});
    travelTo(Quarantine, Serum);
    pose({.place = {-8, 11.5f}, .hour = 11, .view = 10, .facing = 0, .weather = enumWeatherType::heavysnow});
    place(Brute, {-7, 16.5f});
    game.wait(1);
    game.screenshot("quarantine");
}

TEST_F(Gallery, NightTide) {
    startGame();
    wear({Helmet, Vest, Shotgun, Lantern});
    travelTo(Town, HoldOut);
    // Has to come before pose(), which takes the day from the clock and sets only the hour.
    data.playerData.gameTime = 36 * MinutesPerDay;  // each tide is longer than the last; this one lasts into the night
    data.setLightOn(true);
    // Facing 270 is west, towards lower x: the player stands at -28.5 and the creatures between
    // -30.5 and -36.5.
    pose({.place = {-28.5f, 3}, .hour = 20, .view = 292, .facing = 270});
    for (Vec2 where : {Vec2{-33, 2.5f}, {-34, 4.6f}, {-32, 0}, {-35, 1}, {-30.5f, -1.2f}, {-36.5f, 5}})
        place(Walker, where);
    place(Runner, {-35, -1.5f});
    place(Spitter, {-33, 6.2f});
    place(Brute, {-36, 3});
    game.wait(0.8f);
    // The thumb is never lifted before the screenshot, so the picture is taken with the attack
    // button held.
    const Finger thumb("attackjoy");
    game.wait(0.1f);
    EXPECT_GT(data.tideNum, 0);
    game.screenshot("tide");
}

TEST_F(Gallery, Dialogue) {
    startGame();
    pose({.place = {1.6f, 3.4f}, .hour = 17, .facing = 40});
    game.walkTo(findLive(NPCControl::npcs, LinLan)->object());
    game.useNearest();
    // Taps the talk onwards until the first answer exists. The limit of 20 keeps a talk that never
    // offers one from looping for ever.
    for (int taps = 0; taps < 20 && !Target("panelNPCTalk-select-1").find(); ++taps) game.tap("msg_lv");
    game.wait(3);  // and her answers can be read
    ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    game.screenshot("dialogue");
}

TEST_F(Gallery, Bag) {
    constexpr int Finds[] = {1101, 1102, 1105, 1109, 1116, 1304,  1309, 1401,
                             1403, 1406, 1502, 2019, 3011, 10005, 10058};
    startGame();
    wear({Helmet, Vest, Shotgun, Lantern});
    for (int item : Finds) game.give(item);
    pose({.place = {-1, 4.5f}});
    // Shown only after pose(), whose seven seconds of waiting would let it fade.
    PanelMessage::showMessage("s_ok");
    // Measures the plate afresh at each call, as it is compared once below the clock and once,
    // with the bag open, in the top tenth of the screen. Screen y grows upwards.
    const auto toast = [] { return Rect::of(*PanelMessage::inst->object().findDeep("plate")).screenArea(); };
    runFrames(2);
    EXPECT_LT(toast().max.y, Rect::of(Target("clock").get()).screenArea().min.y);
    game.tap("btn_bag");
    runFrames(2);
    EXPECT_GT(toast().min.y, Application::screenSize().y * 0.9f) << "a message keeps off the panel's body";
    game.wait(5);
    game.screenshot("bag");
}

TEST_F(Gallery, BuildingAHut) {
    constexpr Vec2 Site{-30, 6};
    // Places are offsets from Site: the door wall at {3, -1.5f} stands at x -27, z 4.5. The west
    // edge of the first floor is left open for the wall that is dragged in below.
    const struct {
        Piece piece;
        Vec2 at;
        float turn = 0;
    } homestead[] = {{Floor, {0, 0}},         {Floor, {3, 0}},       {Wall, {0, 1.5f}},
                     {WindowWall, {3, 1.5f}}, {Wall, {4.5f, 0}, 90}, {DoorWall, {3, -1.5f}, 180},
                     {Roof, {3, 0}},          {Chest, {0.3f, 0.8f}}, {Workbench, {-3.4f, 2}},
                     {CookingFire, {1, -5}},  {Rack, {5, -5}, 90},   {Butt, {5.4f, -1.9f}},
                     {Plot, {-3.5f, -3}},     {Fence, {-4, 4}},      {Fence, {-1, 4}}};
    startGame();
    for (auto [piece, at, turn] : homestead) {
        fetchMaterials(piece);
        // A serial number above BuildingSNBegin means that the piece was built; otherwise the test
        // stops and prints the piece.
        ASSERT_GT(data.build(piece, Camp, onGround(Site + at), Up * turn), GameData::BuildingSNBegin) << piece;
    }
    game.saveAndContinue();
    fetchMaterials(WindowWall);
    pose({.place = Site + Vec2(0, -2.8f), .hour = 14, .view = 25, .facing = 300});

    game.tap("btn_build");
    for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
        if (slot->id == WindowWall) game.tap(slot->object());
    }
    game.tap("btn_make");
    runFrames(3);
    Finger finger("img_center");
    finger.moveBy({60, 0});
    // The open west edge lies at (-31.5, 0.5, 6) in the world. The camera turns that into a screen
    // point, so the view must already be posed, and Vec2 drops the depth.
    finger.moveTo(Vec2(Camera::main()->worldToScreenPoint(onGround(Site + Vec2(-1.5f, 0)))));
    finger.lift();
    game.wait(0.5f);
    game.screenshot("building");
}

}  // namespace
}  // namespace test
