#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "core/script/game_function.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/game_message.h"
#include "support/app/door_walk.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/app/virtual_desktop.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/hud/panel_main.h"
#include "ui/setup/record_row.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/view/camera_control_roll.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Woods = 3, Town = 4;
constexpr int Wood = 10001;
constexpr int GatherWood = 2010, FirstNight = 2020;

std::string where(Vec3 point) { return format("({0}, {1}, {2})", point.x, point.y, point.z); }

const MapInfo& currentMap() { return *GameConfig::GetMapInfo(GameData::inst().playerData.map); }

/// The signs of the save points on a map's picture, with the world points that they stand for.
struct Sign {
    Ref<Object> object;
    Vec3 place;
};

std::vector<Sign> saveSignsOn(Object& picture) {
    const MapInfo& map = currentMap();
    const float metresPerUnit = map.height / Rect::of(picture).height();
    std::vector<Sign> signs;
    for (Object* child : picture.childrenView()) {
        if (!child->name().starts_with("savepoint_")) continue;
        const Vec2 at = Rect::of(*child).anchoredPosition() * metresPerUnit;
        signs.push_back({child, {map.centerx + at.x, 0.5f, map.centery + at.y}});
    }
    return signs;
}

Object& minimap() { return Target("btn_minimap/img_map").get(); }

/// The nearest sign that the round window of the minimap shows.
std::optional<Sign> saveSignInSight(const Playtest& game) {
    const Area window = Target("btn_minimap/view").get().get<Rect>()->screenArea();
    const float radius = (window.max.x - window.min.x) / 2;
    std::optional<Sign> nearest;
    for (const Sign& sign : saveSignsOn(minimap())) {
        const Vec2 point = Vec2(sign.object->position());
        if (glm::distance(point, (window.min + window.max) / 2.0f) > radius) continue;
        if (!nearest ||
            distanceOnGround(sign.place, game.position()) < distanceOnGround(nearest->place, game.position()))
            nearest = sign;
    }
    return nearest;
}

/// Whether the player's arrow looks the same with that sign as without it.
bool arrowInSightOver(const Target& arrow, Object& sign) {
    const Vec2 at = Vec2(arrow.get().position());
    const Sight over = Sight::of(takeScreenshot(), at);
    sign.setActive(false);
    runFrames();
    const Sight bare = Sight::of(takeScreenshot(), at);
    sign.setActive(true);
    runFrames();
    return over.resembles(bare);
}

class FirstDay : public testing::TestWithParam<int> {};

// The guide and the first task send a newcomer to the sign on the minimap; from each start point one is in
// sight, and walking to it by the stick finds a place where the game is saved.
TEST_P(FirstDay, LeadsFromEveryStartPointToASavePointThatTheMinimapShows) {
    Playtest game = Playtest::newGame({.map = GetParam()});
    game.clearCreatures();
    EXPECT_EQ(textOf("btn_task"), GameConfig::getTaskInfo(GatherWood)->title);
    game.tap("btn_task");
    game.waitFor("the task's words",
                 [] { return textOf("PanelActor/txt_taskdesc").find("存档") != std::string::npos; });
    EXPECT_THAT(textOf("PanelActor/txt_taskdesc"), testing::HasSubstr("火堆标记"));
    game.tap("PanelActor/btn_return");

    int saves = 0;
    GameMessage::inst().addEventListener(GameMessage::EventSaveGameOK, &saves, [&](int, const EventData&) { ++saves; });
    const std::vector<Ref<Object>> starts = Scenes::findTagged("StartPoint");
    ASSERT_EQ(starts.size(), 3u);
    for (const Ref<Object> start : starts) {
        game.teleport(start->position());
        const std::optional<Sign> sign = saveSignInSight(game);
        ASSERT_TRUE(sign) << "no save point in sight of " << where(start->position());
        game.walkTo(sign->place, 1.6f);
        EXPECT_TRUE(arrowInSightOver("btn_minimap/map_ok", *sign->object)) << "the sign hides the arrow";
        game.screenshot(format("newcomer_save_point_{0}_{1}", GetParam(), sign->object->name()));
        const auto& near = OperationIconControl::enterList;
        ASSERT_TRUE(std::ranges::any_of(near, [](auto point) { return point->type == OperationIconType::save; }))
            << "nothing to save at near " << where(sign->place);
        game.useNearest();
        game.waitForPanel(UIPanelType::Save);
        const int before = saves;
        game.tap("btn_save");
        runFrames(3);
        EXPECT_EQ(saves, before + 1);
        game.tap("PanelSave/btn_return");
    }
    GameMessage::inst().removeAllEventWithListener(&saves);
}

INSTANTIATE_TEST_SUITE_P(EachStart, FirstDay, testing::Values(Camp, Woods, Town), testing::PrintToStringParamName());

/// Saves by a tap at the clinic's bed, which is in reach, and wants the save done; `shot` names the picture taken.
void saveAtTheClinicsBed(Playtest& game, const std::string& shot) {
    constexpr int ClinicBed = 4002;
    int saves = 0;
    GameMessage::inst().addEventListener(GameMessage::EventSaveGameOK, &saves, [&](int, const EventData&) { ++saves; });
    game.use(ClinicBed);
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_save");
    runFrames(3);
    EXPECT_EQ(saves, 1);
    game.screenshot(shot);
    game.tap("PanelSave/btn_return");
    GameMessage::inst().removeAllEventWithListener(&saves);
}

// As a newcomer met it in the town: the sign leads to the bed inside the clinic, and at its open door he pushes the
// stick up the screen, which the view turns to a slant across the wall. Wherever he stands before the opening that
// takes him in, not along the wall; pushed along the wall, he walks on past the door.
TEST(TownClinic, IsEnteredByTheStickPushedUpAtItsDoorAndItsBedSaves) {
    constexpr int ClinicDoor = 4001, ClinicBed = 4002;
    Playtest game = Playtest::newGame({.map = Town, .people = false});
    game.clearCreatures();
    game.readGuide();
    const MapObjInfo& door = *GameConfig::getMapObjInfo(ClinicDoor);
    const MapObjInfo& bed = *GameConfig::getMapObjInfo(ClinicBed);
    const Vec3 threshold{door.x, door.y, door.z};
    const std::optional<Sign> sign = saveSignInSight(game);
    ASSERT_TRUE(sign);
    EXPECT_LT(distanceOnGround(sign->place, {bed.x, bed.y, bed.z}), 1.0f) << "the sign is not the clinic's bed";

    const auto up = [] { return flat(CameraControlRoll::inst()->object().forward()); };
    const auto inside = [&] { return game.position().z > threshold.z + 0.7f; };
    game.use(ClinicDoor);
    for (const float aside : {-1.2f, -0.6f, 0.0f, 0.6f, 1.2f}) {
        game.walkTo(threshold - Forward * 1.4f + Right * aside, 0.1f);
        game.steer(up(), 2.5f);
        EXPECT_TRUE(inside()) << "pushed up from " << aside << " m beside the door, he stands at "
                              << where(game.position());
        game.walkTo(threshold - Forward * 2.5f, 0.2f);
    }
    game.walkTo(threshold - Forward * 1.0f - Right * 2.0f, 0.1f);
    game.steer(Right, 3);
    EXPECT_FALSE(inside()) << "walking along the wall, he was drawn in at the door";

    game.walkTo(threshold - Forward * 1.4f, 0.1f);
    game.steer(up(), 2.5f);
    game.walkTo(sign->place, 1.6f);
    saveAtTheClinicsBed(game, "town_clinic_saved");
}

/// Whether that interaction point is in the player's reach.
bool inReach(int objid) {
    return std::ranges::any_of(OperationIconControl::enterList, [=](auto point) { return point->id == objid; });
}

// As newcomers met them: at the clinic's door its button showed once he stood at it, and his tap opened it, where the
// door had opened by itself as he came, so that his tap shut it on him, and it shut by itself behind him. Its doors
// open by their buttons and stay open until they are shut by them.
TEST(TownClinic, ItsDoorsOpenByTheirButtonsAndStayOpen) {
    constexpr int Doors[] = {4001, 4108};
    Playtest game = Playtest::newGame({.map = Town, .people = false});
    game.clearCreatures();
    game.readGuide();
    for (const int id : Doors) expectOpenedByItsButtonAndLeftOpen(game, id);
}

// As a newcomer met it, come into the town from the camp: he walks at the bed's sign, taps the button of a door that
// he meets shut, and saves. The clinic's west wall faces the way he comes, and it has a door where he meets it; with
// none there, he stood at the wall with the bed behind it and no button, and went round to the road.
TEST(TownClinic, IsReachedFromTheCampsGateByWalkingAtItsBed) {
    constexpr int ClinicBed = 4002;
    constexpr float Step = 0.25f, MostSeconds = 40;
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.readGuide();
    game.teleportTo(GameConfig::getGateMapObjInfo(Camp, Town)->id);
    game.passGate(Town);
    game.clearCreatures();
    game.readGuide();
    const Vec3 arrival = game.position();
    const MapObjInfo& row = *GameConfig::getMapObjInfo(ClinicBed);
    const Vec3 bed{row.x, row.y, row.z};
    float seconds = 0;
    for (; seconds < MostSeconds && !inReach(ClinicBed); seconds += Step) {
        const auto& near = OperationIconControl::enterList;
        if (!near.empty() && near.front()->type == OperationIconType::door &&
            !near.front()->object().get<DoorControl>()->isOpened())
            game.tap("btn_opbtn0");
        game.steer(bed - game.position(), Step);
    }
    ASSERT_TRUE(inReach(ClinicBed)) << "after " << MostSeconds << " s from " << where(arrival) << " he stands at "
                                    << where(game.position());
    EXPECT_LT(seconds, 25) << "seconds from the gate to the bed";
    saveAtTheClinicsBed(game, "town_clinic_from_the_camp");
}

// The radio sends the trainee east to the paddock's fence, where the easternmost fire sign of the minimap stands
// beside the gate: walking from the yard to that sign and on east to the fence brings up the gate's button.
TEST(TrainingGate, IsReachedByWalkingToTheEastFireSignThatTheRadioNames) {
    constexpr Vec3 Yard{-3, 0.5f, -5};
    Playtest game = Playtest::training();
    game.teleport(Yard);
    game.wait(1);
    const std::vector<Sign> signs = saveSignsOn(minimap());
    ASSERT_FALSE(signs.empty());
    const Sign east = *std::ranges::max_element(signs, {}, [](const Sign& sign) { return sign.place.x; });
    game.walkTo(east.place, 1.6f);
    // Past the fire, and on east until the fence stops him.
    game.steer(Forward, 0.6f);
    game.steer(Right, 2);
    game.wait(0.5f);
    game.screenshot("training_gate_from_the_fire");
    const auto& near = OperationIconControl::enterList;
    EXPECT_TRUE(std::ranges::any_of(near, [](auto point) { return point->type == OperationIconType::door; }))
        << "no gate's button at " << where(game.position());
}

// Every map where a new game begins, or a gate leads, shows its save points on the map panel as well.
TEST(ShippedMaps, ShowTheirSavePointsOnTheMapPanel) {
    Playtest game = Playtest::newGame({.map = Camp});
    std::vector<int> startMaps;
    for (const auto& [id, map] : GameConfig::m_mapInfoList) {
        if (map.startmap > 0) startMaps.push_back(id);
    }
    EXPECT_THAT(startMaps, testing::UnorderedElementsAre(Camp, Woods, Town)) << "the first day is played from each";
    for (const auto& [id, map] : GameConfig::m_mapInfoList) {
        if (id != GameData::inst().playerData.map) game.travelTo(id);
        std::vector<int> saves, drawn;
        for (const auto& [objid, row] : GameConfig::m_mapObjInfoList) {
            if (row.mapsrc == id && row.type == OperationIconType::save) saves.push_back(objid);
        }
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        for (const Sign& sign : saveSignsOn(Target("PanelMap/img_map").get())) {
            EXPECT_TRUE(isShown(sign.object)) << id;
            const auto row = std::ranges::find_if(saves, [&](int objid) {
                const MapObjInfo& obj = *GameConfig::getMapObjInfo(objid);
                return distanceOnGround(sign.place, {obj.x, 0, obj.z}) < 0.5f;
            });
            if (row != saves.end()) drawn.push_back(*row);
        }
        EXPECT_THAT(drawn, testing::UnorderedElementsAreArray(saves)) << id;
        EXPECT_EQ(saveSignsOn(minimap()).size(), saves.size()) << id;
        game.tap("PanelMap/btn_return");
    }
}

// A mark set where the player stands leaves the arrow in sight, on the map panel and on the minimap.
TEST(MapMarks, LeaveThePlayersArrowInSight) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.tap("btn_minimap");
    game.waitForPanel(UIPanelType::Map);
    game.tap("btn_markadd");
    game.waitForPanel(UIPanelType::MapMark);
    game.tap("btn_icon_0");
    runFrames(2);
    const auto marks = GameData::inst().getMapMarks();
    ASSERT_EQ(marks.size(), 1u);
    const std::string name = format("mark_{0}", marks.front()->id);
    EXPECT_TRUE(arrowInSightOver("PanelMap/playerimg", Target(format("PanelMap/{0}", name)).get()));
    game.tap("PanelMap/btn_return");
    runFrames();
    EXPECT_TRUE(arrowInSightOver("btn_minimap/map_ok", Target(format("btn_minimap/{0}", name)).get()));
}

// The valley's picture is only drawn: a tap on one of its places goes nowhere, and the panel says so beside it.
TEST(ValleyMap, SaysThatItOnlyShowsWhereThePlayerIsAndHowToGoElsewhere) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.tap("btn_minimap");
    game.waitForPanel(UIPanelType::Map);
    const Area valley = Rect::of(Target("PanelMap/img_world").get()).screenArea();
    const Area pin = Rect::of(Target("PanelMap/img_location").get()).screenArea();
    // The town lies east of the camp on the valley's picture, and north of the river.
    tapAt({valley.min.x + valley.size().x * 0.6f, pin.min.y + valley.size().y * 0.05f});
    EXPECT_EQ(UIManager::inst().showingPanels().back()->PanelType, UIPanelType::Map);
    EXPECT_EQ(textOf("PanelMap/window_title"), currentMap().name);

    ASSERT_TRUE(isShown("PanelMap/txt_valley")) << "it says why its places do nothing";
    EXPECT_EQ(textOf("PanelMap/txt_valley"), GameConfig::getStr("s_map_valley_hint"));
    const Area caption = Rect::of(Target("PanelMap/txt_valley").get()).screenArea();
    const Area hint = Rect::of(Target("PanelMap/marking/hint").get()).screenArea();
    EXPECT_LE(caption.max.y, valley.min.y) << "below the picture";
    EXPECT_GE(caption.min.y, hint.max.y) << "above the marks' hint";
    game.screenshot("valley_map");
    game.tap("PanelMap/btn_return");
}

// The old farm, where the training is held, has no gate from the valley's other places: the valley's picture draws no
// way to it from the camp beside it, as it draws the ways that the gates join.
TEST(ValleyMap, DrawsNoWayToTheFarmOfTheTraining) {
    constexpr int Farm = 2;
    constexpr Texture::Pixel PathInk{0x9a, 0x73, 0x4b, 0xff};
    Playtest game = Playtest::newGame({.map = Camp});
    game.tap("btn_minimap");
    game.waitForPanel(UIPanelType::Map);
    const Texture& picture = *Target("PanelMap/img_world").get().get<Image>()->picture();
    // A place stands at its row's wx and wy, counted in the picture's 1024 by 768 from its bottom left.
    const auto placeOf = [&](int map) {
        const MapInfo& row = *GameConfig::GetMapInfo(map);
        return Vec2(row.wx, row.wy) * Vec2(picture.width(), picture.height()) / Vec2(1024, 768);
    };
    const Vec2 farm = placeOf(Farm), camp = placeOf(Camp);
    int inked = 0;
    for (float along = 0.2f; along <= 0.8f; along += 0.002f) {
        const Vec2 at = glm::mix(farm, camp, along);
        for (int across = -4; across <= 4; ++across) {
            const int x = roundToInt(at.x), y = picture.height() - 1 - roundToInt(at.y) + across;
            if (x >= 0 && x < picture.width() && y >= 0 && y < picture.height())
                inked += picture.pixels()[y * picture.width() + x] == PathInk;
        }
    }
    EXPECT_EQ(inked, 0) << "pixels of a way between the farm and the camp";
    game.screenshot("valley_farm");
    game.tap("PanelMap/btn_return");
}

// The tide's clock is the valley's: the camp, where the tide does not come, counts it down too, and every map names
// the town that it counts for, from the first frame in which the map is seen.
TEST(TideCountdown, NamesTheTownOnEveryMapFromTheFirstFrame) {
    Playtest game = Playtest::newGame({.map = Camp});
    const auto expected = [] {
        return format(GameConfig::getStr("s_tideaway"), GameConfig::getMapName(Town), PanelMain::tideCountdown());
    };
    EXPECT_EQ(textOf("txt_tideMsg"), expected()) << "in the camp";
    // The town's name followed by the count read as the place where the player stands, away from the town too.
    EXPECT_FALSE(textOf("txt_tideMsg").starts_with(GameConfig::getMapName(Town) + "："))
        << "reads as if he were in the town: " << textOf("txt_tideMsg");
    game.screenshot("tide_named_in_the_camp");
    game.use(GameConfig::getGateMapObjInfo(Camp, Town)->id);
    game.waitFor("the town", [&] { return Scenes::activeName() == "map4" && !game.isOpen(UIPanelType::Load); });
    for (int frame = 0; frame < 90; ++frame, runFrames()) {
        if (frame < 2) continue;  // the screen's first frame enters it
        ASSERT_TRUE(isShown("txt_tideMsg")) << "the town's frame " << frame;
        ASSERT_EQ(textOf("txt_tideMsg"), expected()) << "the town's frame " << frame;
    }
}

// The days to the convoy count on at midnight, while the button keeps the step that the player works on.
TEST(TaskButton, KeepsTheCurrentStepWhenTheCountdownTicks) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.give(Wood, 6);
    game.wait(0.5f);
    const std::string night = GameConfig::getTaskInfo(FirstNight)->title;
    ASSERT_EQ(textOf("btn_task"), night);
    game.skipToHour(0);
    game.wait(0.5f);
    EXPECT_EQ(textOf("btn_task"), night);
    game.skipToHour(1);
    game.wait(0.5f);
    EXPECT_EQ(textOf("btn_task"), night);
}

// What the game said as the player left it stays behind: the title shows none of it.
TEST(TitleScreen, ShowsNoneOfTheMessagesOfTheGameJustLeft) {
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    data.decThirsty(data.playerData.thirsty - 1, false);
    game.wait(0.5f);
    ASSERT_TRUE(game.shows("S_thirsty"));

    game.tap("btn_setup");
    game.tap("btn_home");
    game.tap("btn_ok");
    game.waitForPanel(UIPanelType::Start);
    game.screenshot("title_after_leaving");
    EXPECT_FALSE(game.shows("S_thirsty"));
    game.tap("btn_continuegame");
    game.waitForPanel(UIPanelType::RecordSelect);
    EXPECT_TRUE(game.shows("s_record_hint")) << "the panel says how to choose";
    game.tap("btn_ok");
    game.screenshot("records_none_chosen");
    EXPECT_TRUE(game.shows("请先选择一个存档")) << "the title's own messages still show";
}

// The list of saves has nothing to load until one is chosen: its load button looks dimmed until then, and a tap on
// it says to choose one first. Once a row is chosen, the button looks live and loads it.
TEST(TitleScreen, TheSaveListDimsItsLoadButtonUntilASaveIsChosen) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.quitToTitle();
    game.tap("btn_continuegame");
    game.waitForPanel(UIPanelType::RecordSelect);
    const Ref<UIPanelBase> slots = UIManager::inst().findOpen(UIPanelType::RecordSelect);
    game.wait(0.5f);
    game.screenshot("records_none_chosen_dimmed");
    const int dimmed = brightestOf(slots->child("btn_ok"));
    game.tap(slots->child("btn_ok"));
    EXPECT_TRUE(game.shows("s_gamerecordnotselect"));
    ASSERT_TRUE(game.isOpen(UIPanelType::RecordSelect));

    const std::vector<Ref<RecordRow>> rows = slots->object().getAllInChildren<RecordRow>();
    ASSERT_EQ(rows.size(), 1u);
    game.tap(rows.front()->object());
    game.wait(0.5f);
    EXPECT_LT(dimmed, brightestOf(slots->child("btn_ok")) * 3 / 4);
    game.tap(slots->child("btn_ok"));
    game.waitForMap();
}

/// From the title to the new-game panel's page of start points, declining the training.
void openTheStartPoints(Playtest& game) {
    game.tap("btn_newgame");
    if (const Ref<UIPanelBase> offer = UIManager::inst().findOpen(UIPanelType::ConfirmEx)) {
        game.tap(offer->child("btn_cancel"));
    }
    game.waitForPanel(UIPanelType::Option);
    game.tap("tab_page3");
}

// The build button shows only where building is allowed; a newcomer who starts elsewhere has been told where.

// On a fresh data folder there is nothing to continue: both continue buttons look dimmed beside the training's, and
// a tap on either says why. Once the training has a save, its button looks as live as the others.
TEST(TitleScreen, DimsTheContinueButtonsWhileThereIsNothingToContinue) {
    Playtest game = Playtest::atTitle();
    const auto dimmed = [](const Target& button) { return brightestOf(button) < brightestOf("btn_newtrain") * 3 / 4; };
    game.screenshot("title_nothing_to_continue");
    EXPECT_TRUE(dimmed("btn_continuegame"));
    EXPECT_TRUE(dimmed("btn_continuetrain"));
    game.tap("btn_continuegame");
    EXPECT_TRUE(game.shows("s_gamerecordempty"));
    game.tap("btn_continuetrain");
    EXPECT_TRUE(game.shows("s_trainrecordempty"));
    EXPECT_FALSE(game.shows("s_load_fail")) << "nothing is damaged";

    game.tap("btn_newtrain");
    game.waitForMap();
    game.save();
    game.quitToTitle();
    game.screenshot("title_training_to_continue");
    EXPECT_FALSE(dimmed("btn_continuetrain"));
    EXPECT_TRUE(dimmed("btn_continuegame"));
}

TEST(BuildButton, ShowsOnlyInTheCampAndTheOpeningWordsSaySo) {
    Playtest game = Playtest::atTitle();
    openTheStartPoints(game);
    game.tap(format("img_startpoint/{0}", Town));
    game.tap("btn_start");
    game.waitForMap();

    bool toldWhere = false;
    for (int taps = 0; const Ref<UIPanelBase> guide = UIManager::inst().findOpen(UIPanelType::Guide); ++taps) {
        ASSERT_LT(taps, 20) << "the guide does not stop talking";
        game.waitUntilTheGuideIsRead();
        toldWhere = toldWhere || (game.shows(GameConfig::getMapName(Camp)) && game.shows("建造"));
        game.tap(*guide->object().find("sheet"));
        runFrames();
    }
    EXPECT_TRUE(toldWhere) << "the opening words name the camp as the place to build";
    EXPECT_FALSE(isShown("btn_build"));

    game.travelTo(Camp);
    ASSERT_TRUE(isShown("btn_build"));
    game.tap("btn_build");
    game.waitForPanel(UIPanelType::Build);
}

// The rings of the start points leave the places on the picture in sight, and the chosen one is seen.
TEST(StartPoints, RingThePlacesOnTheMapWithoutHidingThem) {
    Playtest game = Playtest::atTitle();
    openTheStartPoints(game);
    const std::string town = format("img_startpoint/{0}", Town);
    game.tap(town);
    runFrames(2);
    Object& picture = Target("img_startpoint").get();
    const Rect& chosen = Rect::of(UIHelper::child(Target(town).get(), "chosen"));
    const Vec2 onTheRing =
        Vec2(chosen.object().position()) + Vec2(chosen.screenArea().max.x - chosen.screenArea().min.x, 0) * 0.47f;

    std::vector<Sight> inside;
    const Texture shown = takeScreenshot();
    for (Object* marker : picture.childrenView()) inside.push_back(Sight::of(shown, Vec2(marker->position())));
    const Sight ring = Sight::of(shown, onTheRing);
    for (Object* marker : picture.childrenView()) marker->setActive(false);
    runFrames();
    const Texture bare = takeScreenshot();
    for (const Sight& sight : inside) {
        EXPECT_TRUE(sight.resembles(Sight::of(bare, sight.point))) << where(Vec3(sight.point, 0));
    }
    EXPECT_FALSE(ring.resembles(Sight::of(bare, onTheRing))) << "the chosen ring is not seen";
}

// The valley stands in the middle of the room that the chosen start's description leaves it, at every width.
TEST(StartPoints, ShowTheValleyInTheMiddleOfThePageBesideItsDescription) {
    Playtest game = Playtest::atTitle();
    openTheStartPoints(game);
    for (const auto& [width, height] : {std::pair(1280, 720), {2400, 1080}}) {
        Application::setScreenSize(width, height);
        runFrames(2);
        const Area page = Rect::of(Target("page3").get()).screenArea();
        const Area valley = Rect::of(Target("img_startpoint").get()).screenArea();
        const Area words = Rect::of(Target("page3/start").get()).screenArea();
        EXPECT_LE(valley.max.x, words.min.x) << width << ": beside the description";
        const float left = valley.min.x - page.min.x, right = words.min.x - valley.max.x;
        EXPECT_NEAR(left, right, 0.1f * valley.size().x) << width << ": as much room on its left as on its right";
        game.screenshot(format("start_points_{0}", width));
    }
}

// The kit page says how many things may be taken and counts them as they are tapped; the start page says what the
// chosen start is like.
TEST(NewGamePages, SayHowManyThingsMayBeTakenAndWhatTheChosenStartIsLike) {
    Playtest game = Playtest::atTitle();
    openTheStartPoints(game);
    for (int map : {Town, Woods, Camp}) {
        game.tap(format("img_startpoint/{0}", map));
        const MapInfo& info = *GameConfig::GetMapInfo(map);
        EXPECT_TRUE(isShown("txt_startdesc")) << map;
        EXPECT_EQ(textOf("txt_startname"), tr(info.name));
        EXPECT_EQ(textOf("txt_startdesc"), tr(info.desc));
    }
    game.screenshot("options_start_described");

    game.tap("tab_page2");
    const auto counted = [](int chosen) {
        return format(tr("s_setup_items_count"), chosen, GameConfig::InitItemMaxNum);
    };
    int chosen =
        static_cast<int>(std::ranges::count_if(GameConfig::initItems, [](auto& row) { return row.isdefault == 1; }));
    ASSERT_TRUE(isShown("txt_itemcount"));
    EXPECT_EQ(textOf("txt_itemcount"), counted(chosen));
    EXPECT_NE(textOf("txt_itemcount").find(std::to_string(GameConfig::InitItemMaxNum)), std::string::npos);
    const InitItemInfo& first = GameConfig::initItems.front();
    const std::string row = format("p_itms/{0}/toggle_itemselect", first.id);
    game.tap(row);
    EXPECT_EQ(textOf("txt_itemcount"), counted(first.isdefault == 1 ? chosen - 1 : chosen + 1));
    game.tap(row);
    EXPECT_EQ(textOf("txt_itemcount"), counted(chosen));
    game.screenshot("options_kit_counted");
    EXPECT_THAT(textFaults(), testing::IsEmpty());
}

// The guide's words on the first visit to the radio hut come while the player stands at its closed door, outside, so
// they speak of the door and do not claim that he is in the room.
TEST(RadioHut, TheGuideSpeaksOfTheDoorWhereItsWordsCome) {
    constexpr int Outpost = 5, HutDoor = 5005;
    Playtest game = Playtest::newGame({.map = Woods});
    game.travelTo(Outpost);
    game.clearCreatures();
    game.walkTo(HutDoor);
    game.waitForPanel(UIPanelType::Guide);
    const Ref<DoorControl> door = findLive(OperationIconControl::mInstances, HutDoor)->object().get<DoorControl>();
    EXPECT_FALSE(door->isOpened());
    EXPECT_LT(game.position().z, GameConfig::getMapObjInfo(HutDoor)->z) << "inside already";
    // The line is typed out: take in what the panel shows by the time it has all come.
    game.wait(3);
    const std::vector<std::string> shown = shownTexts();
    EXPECT_TRUE(game.shows("门口")) << testing::PrintToString(shown);
    EXPECT_FALSE(game.shows("到电台室了"));
    game.readGuide();
}

// A newcomer picked up two batteries with the torch in hand and the switch still said 0: its count is the bag's,
// and it follows the bag, whether the light is on or off.
TEST(LightSwitch, CountsTheBatteriesAsTheyComeIntoTheBag) {
    constexpr int Torch = 8001, Battery = 10006;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.give(Torch);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Torch);
    game.tap("PanelItemTips/btn_useitem");
    game.tap("btn_return");
    ASSERT_TRUE(isShown("flashlightswitch"));
    const int before = GameData::inst().getItemCount(Battery);
    EXPECT_EQ(textOf("txt_battery"), std::to_string(before));
    game.give(Battery, 2);
    game.wait(0.5f);
    EXPECT_EQ(textOf("txt_battery"), std::to_string(before + 2)) << "batteries in the bag";
    game.screenshot("light_batteries");
}

// In the training a radio line came up after a kill, and the next taps on the attack button, just beside its box,
// threw it away unread. Beside the box the radio holds the taps from the fight, but moves on only once its line
// has been up whole for a reader's time; a tap on its box shows a typing line whole.
TEST(Radio, TapsBesideItsBoxThrowAwayNoLineUnread) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    const Vec2 attack = Vec2(Target("attackjoy").get().position());
    const auto line = [] { return GameData::inst().getNpcData(0)->CurrentTalkLine; };
    GameFunction::inst().run({}, ActionFunctionInfo::parseLines("GUIDE(100)"));
    game.waitForPanel(UIPanelType::Guide);
    const int opened = line();
    for (int taps = 0; taps < 4; ++taps) {
        tapAt(attack);
        game.wait(0.25f);
        ASSERT_TRUE(game.isOpen(UIPanelType::Guide)) << "after tap " << taps + 1 << " on the attack button";
        ASSERT_EQ(line(), opened) << "after tap " << taps + 1 << " on the attack button";
    }
    game.screenshot("radio_held_beside");
    game.waitUntilTheGuideIsRead();
    tapAt(attack);
    EXPECT_NE(line(), opened) << "once read, a tap beside the box moves it on";
    const int next = line();
    tap(*UIManager::inst().findOpen(UIPanelType::Guide)->object().find("sheet"));  // its typing shown whole
    EXPECT_EQ(line(), next) << "a tap on the typing line moved it on";
    game.readGuide();
}

}  // namespace
}  // namespace test
