/*
 * Plays panels inside a running game, where they depend on the world: building, resting, timed
 * actions, death and the map. Each test starts a game of its own and sets up a situation through
 * data, creatures or movement, then uses the buttons as a player would. Waits matter here, because
 * many outcomes depend on seconds passed or on the game clock. Some tests also change shared
 * GameConfig values to make chance or limits predictable.
 */
#include <gmock/gmock.h>

#include "core/config/game_config.h"
#include "core/save/game_records.h"
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/ui/button.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/building/moving_building.h"
#include "world/creatures/monster.h"
#include "world/player/player_control.h"
#include "world/view/high_light.h"

using namespace game;
using namespace test;

namespace {

// The ids belong to different tables: the first three are maps, then a building, three items and a
// creature.
constexpr int Camp = 1, Farm = 2, Town = 4, Chest = 56, Plank = 10002, Nails = 10004, Hammer = 10013, Wolf = 104;

GameData& data() { return GameData::inst(); }

// Opens the panel directly, for cases where no button on the screen leads to it, and gives it two
// frames to build.
void open(UIPanelType type, PanelArgs args = {}) {
    UIManager::inst().PushPanel(type, std::move(args));
    runFrames(2);
}

Vec2 onScreen(Vec3 point) { return Vec2(Camera::main()->worldToScreenPoint(point)); }

// Drags from img_center to where the world point appears on the screen. The short first move
// starts the drag before the finger goes to its target.
void aimAt(Vec3 point) {
    Finger finger("img_center");
    finger.moveBy({60, 0});
    finger.moveTo(onScreen(point));
}

// Finds the slot by the building's id, so its place in the list does not matter.
void selectChest() {
    for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
        if (slot->id == Chest) tap(slot->object());
    }
}

TEST(BuildPanels, AChestIsPlacedAndRemovedOnlyWhileItIsMarked) {
    Playtest game = Playtest::newGame({.map = Camp});
    // Planks and a hammer but no nails, so the first attempt to build is refused.
    game.give(Plank, 5);
    game.give(Hammer);
    game.tap("btn_build");
    selectChest();
    game.screenshot("build");
    game.tap("btn_make");
    EXPECT_TRUE(game.shows("s_buildfail_3"));
    game.give(Nails, 4);
    // The count must follow the nails given while the panel is open, without choosing the chest
    // again.
    EXPECT_THAT(textOf("sel_src1"), testing::EndsWith(" 4/4"));
    game.tap("btn_make");
    game.wait(0.2f);
    EXPECT_TRUE(UIManager::isLockPlayer);

    const Ref<Object> chest = MovingBuilding::inst->object();
    const Vec3 place = chest->position(), heading = chest->forward();
    game.tap("btn_turn");
    // Both are directions of length one, so a product of 0 means a quarter turn.
    EXPECT_NEAR(glm::dot(chest->forward(), heading), 0, 0.01f);
    const Ref<Object> obstacle = Object::create("obstacle");
    obstacle->setLayer(GameConfig::Layer_wall);
    // The wall stands two metres ahead of the chest's place, so the spot can be blocked and left
    // again by aiming alone.
    obstacle->setPosition(place + heading * 2.0f);
    obstacle->add<BoxCollider>();
    aimAt(obstacle->position());
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows("s_put_fail"));
    game.screenshot("put_blocked");
    aimAt(place);
    EXPECT_LT(glm::distance(chest->position(), place), 0.3f);
    game.wait(4);
    game.screenshot("put");
    game.tap("btn_ok");
    ASSERT_TRUE(data().findBuildingData(Chest));

    // Removal is started from the build panel; nothing is marked until the view is aimed at a
    // building.
    const auto beginRemoval = [&] {
        game.tap("btn_build");
        game.tap("btn_remove");
    };
    const auto confirm = [&] {
        game.tap("btn_ok");
        game.tap("PanelConfirm/btn_ok");
    };
    beginRemoval();
    // Aims a little above the chest's foot, to meet the chest and not the ground.
    aimAt(place + Up * 0.3f);
    EXPECT_TRUE(chest->get<HighLight>());
    game.screenshot("remove");
    game.tap("btn_cancel");
    // Leaving the removal must take the highlight off the chest again.
    EXPECT_FALSE(chest->get<HighLight>());

    beginRemoval();
    // Agreeing with nothing marked must remove nothing. The removal goes on afterwards, so aiming
    // at the chest and agreeing once more succeeds.
    confirm();
    EXPECT_TRUE(game.shows("s_removebuildfail_100"));
    EXPECT_TRUE(data().findBuildingData(Chest));
    aimAt(place + Up * 0.3f);
    confirm();
    EXPECT_FALSE(data().findBuildingData(Chest));
    EXPECT_FALSE(game.isOpen(UIPanelType::Remove));
    EXPECT_FALSE(UIManager::isLockPlayer);
}

TEST(RestPanels, SleepNeedsTirednessAndSafetyAndTakesASecondAnHour) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    data().playerData.gameTime = 23 * 60;
    game.skipMinutes(10);
    open(UIPanelType::Save);
    // The hours stay between 1 and 12: one less than the least is still 1, one more than 12 is
    // still 12. The last step leaves 2, which the alarm and the sleep below use.
    for (auto [button, hours] : {std::pair{"btn_tmdec", "1"},
                                 {"btn_tmmax", "12"},
                                 {"btn_tminc", "12"},
                                 {"btn_tmmin", "1"},
                                 {"btn_tminc", "2"}}) {
        game.tap(button);
        EXPECT_EQ(textOf("txt_tm"), hours) << button;
    }
    // It is a little past 23:00, and two hours more run over midnight to 01, with the minutes
    // unchanged.
    EXPECT_EQ(textOf("txt_clock_set"), format("01:{0:00}", data().getGameTimeMin() % MinutesPerHour));
    game.tap("btn_save");
    game.wait(0.1f);
    EXPECT_THAT(textOf("txt_gametime"), testing::StartsWith("坚守 0 天 23:"));
    game.screenshot("save");

    // Each refusal shows beside the button before any tap, and the button is dimmed while it holds.
    auto refusal = [&] {
        runFrames(2);
        EXPECT_FALSE(Target("btn_sleep").get().get<Button>()->isInteractable());
        return textOf("txt_refusal");
    };
    data().mPause = true;  // so that no minute's step sets the tides from the clock meanwhile
    data().tideTime = 59;
    // The remainder carries the time over midnight: at 23:10 the sum is 1390 + 59 = 1449, which
    // leaves 9, shown as 00:09.
    const int ends = (data().getGameTime() + 59) % MinutesPerDay;
    EXPECT_EQ(refusal(),
              tr("s_notsleepydanger1_at", format("{0:00}:{1:00}", ends / MinutesPerHour, ends % MinutesPerHour)))
        << "a tide due in 59 minutes";
    // With a tide under way the same 59 minutes count to its end instead of its start, so only the
    // wording changes.
    data().tideNum = 1;
    EXPECT_EQ(refusal(),
              tr("s_notsleepydanger1_until", format("{0:00}:{1:00}", ends / MinutesPerHour, ends % MinutesPerHour)))
        << "a tide under way, to end in 59 minutes";
    // The clock runs again and the next minute replaces the tide values forced above. What remains
    // is that the player is not tired.
    data().mPause = false;
    game.skipMinutes(1);
    EXPECT_THAT(refusal(), testing::StartsWith(tr("s_notsleepy")));
    // Tired enough now, so the wolf four metres away is the only thing left to refuse him.
    data().playerData.m_stateSleepy = 300;
    Monster::create(Wolf, game.position() + Right * 4.0f, {});
    EXPECT_EQ(refusal(), tr("s_notsleepydanger"));
    game.clearCreatures();

    game.tap("btn_sleep");
    const int bedtime = data().getGameTime();
    game.wait(2.5f);
    game.screenshot("sleep");
    // The clock stands still during the sleep and moves on by the whole two hours at waking.
    EXPECT_EQ(data().getGameTime(), bedtime);
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 1);
    EXPECT_NEAR(data().getGameTime(), bedtime + 120, 1);
    EXPECT_FALSE(data().mPause);
}

TEST(RestPanels, ABrokenSleepCountsOnlyTheHoursSlept) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Town);
    game.clearCreatures();
    // A chance of 0 keeps the first hours undisturbed. The 2 set later is more than certain, so
    // the next check breaks the sleep, and of the 8 hours asked for only three, 180 minutes, are
    // counted.
    GameConfig::cancelSleepProbability = 0;
    open(UIPanelType::Sleep, {8});
    const int bedtime = data().getGameTime();
    game.wait(2.5f);
    GameConfig::cancelSleepProbability = 2;
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 1);
    EXPECT_NEAR(data().getGameTime(), bedtime + 180, 1);
    runFrames(10);
    EXPECT_TRUE(game.shows("s_cancelsleep"));
}

TEST(TimedActions, MovingBreaksOffTheProgressBar) {
    Playtest game = Playtest::newGame({.map = Camp});
    // Starts at -1, which shows that the callback really ran: a run broken off reports 0.
    int result = -1;
    UIManager::inst().PushPanel(UIPanelType::PickProgress, {2.0f})->m_exitCallback = [&](int r) { result = r; };
    game.steer(Forward, 0.3f);
    EXPECT_EQ(result, 0);
}

TEST(DeathPanel, OffersTheSaveIfItIsSoundAndTheTitle) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.save();
    // Kills the player and follows the panel's opening. The game first runs at 0.4 of its speed
    // and the button cannot be used yet; after 300 more frames the speed must be back at 1.
    const auto die = [&] {
        game.player().kill();
        game.waitForPanel(UIPanelType::Death);
        runFrames(5);
        EXPECT_FLOAT_EQ(Time::scale(), 0.4f);
        // Taps the bare point on the screen, since the button is there but not to be seen yet.
        tapAt(Rect::of(Target("btn_reload").get()).screenArea().center());
        EXPECT_TRUE(game.isOpen(UIPanelType::Death)) << "an unseen button was hit";
        runFrames(5 * 60);
        EXPECT_EQ(Time::scale(), 1);
    };
    die();
    game.screenshot("death");
    game.tap("btn_reload");
    game.waitForMap();
    EXPECT_FALSE(data().isDead());

    die();
    // Overwrites the saved map data with JSON that breaks off, so that loading fails. The panel
    // must survive this and still lead to the title.
    writeFile(GameRecords::inst().savepath + "/" + format(GameData::mapDataFileName, data().curRecordIndex), "{\"");
    // Announced before the tap, because it is the tap that causes the message.
    game.expectLog("读取存档失败");
    game.tap("btn_reload");
    EXPECT_TRUE(game.shows("s_load_fail"));
    game.tap("btn_home");
    game.tap("PanelConfirm/btn_ok");
    game.waitForPanel(UIPanelType::Start);
}

TEST(MapPanel, ShowsThePlayerAndKeepsTheMarks) {
    Playtest game = Playtest::newGame({.map = Camp});
    const MapInfo& map = *GameConfig::GetMapInfo(Camp);
    // A limit of two is reached with few taps: the third mark below must be refused.
    GameConfig::MapMarkMax = 2;
    const auto addMark = [&](const char* icon) {
        game.tap("btn_markadd");
        game.tap(icon);
    };
    game.tap("btn_minimap");
    EXPECT_TRUE(data().mPause);
    game.tap("btn_markadd");
    game.screenshot("map_mark");
    game.tap("btn_icon_4");
    const auto mark = data().getMapMarks().at(0);
    // Buttons count from 0 and icons from 1, so btn_icon_4 stores 5.
    EXPECT_EQ(mark->icon, 5);
    // The main screen draws marks in the picture's own pixels.
    const float pixelsPerMetre = Target("img_map").get().get<Image>()->pictureSize().y / map.height;
    // The offset from the map's centre in metres, turned into pixels. If a picture 2000 pixels
    // high showed 500 metres, there would be 4 to the metre, and a player 10 metres east of the
    // centre would be at x = 40.
    const Vec2 expected = Vec2(game.position().x - map.centerx, game.position().z - map.centery) * pixelsPerMetre;
    EXPECT_LT(glm::distance(mark->pos(), expected), 0.5f);
    const std::string markName = format("img_map/mark_{0}", mark->id);
    EXPECT_LT(glm::distance(Target(markName).get().position(), Target("PanelMap/playerimg").get().position()), 0.5f);
    game.tap("btn_return");
    EXPECT_FALSE(data().mPause);

    // Moves away so that the next mark does not cover the first, which has to be tapped by itself
    // later.
    game.teleport(game.position() + Right * 20.0f);
    game.tap("btn_minimap");
    addMark("btn_icon_0");
    addMark("btn_icon_1");
    EXPECT_TRUE(game.shows("s_mapmarkfail"));
    // No mark is chosen yet, so nothing may be removed.
    game.tap("btn_markremove");
    EXPECT_EQ(data().getMapMarkCount(), 2);
    game.tap(markName);
    game.screenshot("map");
    game.tap("btn_markremove");
    EXPECT_FALSE(data().getMapMarkData(mark->id));
    EXPECT_FALSE(Target(markName).find());
    game.tap("btn_return");

    // Shows a map the player is not on. It has no place for him, offers no new marks and must not
    // show those of his own map.
    open(UIPanelType::Map, {Town, 1});
    EXPECT_FALSE(isShown("PanelMap/playerimg"));
    EXPECT_FALSE(isShown("btn_markadd"));
    const auto marks = Target("img_map").get().childrenView();
    EXPECT_EQ(std::ranges::count_if(marks, [](const Object* sign) { return sign->name().starts_with("mark_"); }), 0)
        << "the marks of the map the player is on";
}

TEST(MapPanel, AMarkLiesUnderThePlayerOnBothMapsAtAnyScreenSizeAndAfterALoad) {
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    // The distance on the screen between a mark and the player's pointer. The mark is set where he
    // stands and he does not move, so it should be close to zero on either map.
    const auto offPlayer = [](const std::string& panel, int mark, const char* pointer) {
        return glm::distance(Target(format("{0}/mark_{1}", panel, mark)).get().position(),
                             Target(pointer).get().position());
    };
    // Three different shapes of screen, 4:3, 20:9 and 16:9, each with a map of its own, so that an
    // error in scaling shows in at least one direction.
    for (auto [map, width, height] : {std::tuple{Camp, 1024, 768}, {Town, 2400, 1080}, {Farm, 1280, 720}}) {
        SCOPED_TRACE(map);
        Application::setScreenSize(width, height);
        game.travelTo(map);
        game.clearCreatures();
        game.readGuide();
        game.tap("btn_minimap");
        game.tap("btn_markadd");
        game.tap("btn_icon_2");
        game.tap("btn_return");
        const int mark = data().getMapMarks().at(0)->id;
        // Only one of the maps goes through a save and a load, which must keep the mark's place.
        if (map == Town) game.saveAndContinue();
        EXPECT_LT(offPlayer("PanelMain", mark, "PanelMain/map_ok"), 1);
        game.screenshot(format("minimap{0}", map));
        game.tap("btn_minimap");
        runFrames(2);
        EXPECT_LT(offPlayer("PanelMap", mark, "PanelMap/playerimg"), 1);
        game.screenshot(format("map{0}", map));
        game.tap("btn_return");
    }
}

TEST(MapPanel, FogLiftsWhereThePlayerHasBeen) {
    // Begins at the title because the fog has to be switched on before the game starts.
    Playtest game = Playtest::atTitle();
    GameConfig::mapViewBlack = true;
    game.startNewGame({.map = Camp});
    game.clearCreatures();
    struct Fog {
        std::vector<Texture::Pixel> pixels;
        int width = 0, height = 0;
        Vec2 player;
        // Positions count up from the bottom and the pixel rows down from the top, so y is turned
        // over: with a height of 100, y = 0 reads row 99. The result is the alpha, high where the
        // fog has lifted and 0 where it has not.
        int liftedAt(Vec2 pixel) const { return pixels[(height - 1 - toInt(pixel.y)) * width + toInt(pixel.x)].a; }
    };
    const auto look = [&] {
        game.tap("btn_minimap");
        const Ref<Image> mask = Target("PanelMap/img_mask").get().get<Image>();
        const Texture& seen = *mask->picture();
        // Copies the pixels, so that the first look stays as it was while the walk changes the
        // mask.
        Fog fog{{seen.pixels().begin(), seen.pixels().end()}, seen.width(), seen.height(), {}};
        // toLocal() measures from the mask's centre; adding half the size moves the origin to the
        // lower left corner, as liftedAt() expects.
        fog.player =
            mask->rect().toLocal(Vec2(Target("PanelMap/playerimg").get().position())) + mask->rect().size() / 2.0f;
        return fog;
    };
    const Fog before = look();
    EXPECT_GT(before.liftedAt(before.player), 200);
    EXPECT_EQ(before.liftedAt({0, 0}), 0);
    game.tap("btn_return");

    const Vec3 start = game.position();
    game.steer(Right, 8);
    // If he is stopped early, the area seen from the start would still cover him and the checks
    // below would mean nothing.
    ASSERT_GT(distanceOnGround(game.position(), start), 16) << "the way is blocked";
    const Fog after = look();
    game.screenshot("map_fog");
    EXPECT_LT(before.liftedAt(after.player), 50) << "it was dark before the walk";
    EXPECT_GT(after.liftedAt(after.player), 200);
    EXPECT_GT(after.liftedAt(before.player), 200) << "and the start stays seen";
    EXPECT_EQ(after.liftedAt({0, 0}), 0);
}

}  // namespace
