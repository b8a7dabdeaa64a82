#include <gtest/gtest.h>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/runtime/input.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_panel_type.h"
#include "world/creatures/monster.h"
#include "world/player/player_control.h"
#include "world/view/camera_control_roll.h"

namespace game {
namespace {

using namespace test;

constexpr float ManHeight = 1.8f;

/// How far from upright, in degrees, the game's camera draws a man who stands on the ground seen at that screen
/// point.
float leanAt(Vec2 screenPoint, float groundHeight) {
    const Camera& camera = *Camera::main();
    const Ray ray = camera.screenPointToRay(screenPoint);
    const Vec3 feet = ray.origin + ray.direction * ((groundHeight - ray.origin.y) / ray.direction.y);
    const Vec3 drawnFeet = camera.worldToScreenPoint(feet),
               drawnHead = camera.worldToScreenPoint(feet + Up * ManHeight);
    return glm::degrees(std::atan2(std::abs(drawnHead.x - drawnFeet.x), drawnHead.y - drawnFeet.y));
}

/// Counter-clockwise from straight up, in degrees.
float screenAngle(Vec2 way) { return glm::degrees(std::atan2(-way.x, way.y)); }

float degreesApart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

/// Which way world north runs on the screen through the player's feet.
float northOnScreen(const Playtest& game) {
    const Camera& camera = *Camera::main();
    const Vec3 feet = game.position();
    return screenAngle(Vec2(camera.worldToScreenPoint(feet + Forward) - camera.worldToScreenPoint(feet)));
}

/// Which way the compass's gold needle points in the picture as it is drawn: from the middle of the button to the
/// middle of the gold pixels on its dark disc.
float drawnNeedle() {
    const Area button = Rect::of(Target("btn_resetview").get()).screenArea();
    const float inside = button.size().x * 0.4f;  // the corners of its box show the world
    const Texture picture = takeScreenshot();
    Vec2 sum(0);
    int gold = 0;
    for (int y = std::max(0, toInt(button.min.y)); y < std::min(picture.height(), toInt(button.max.y)); ++y) {
        for (int x = std::max(0, toInt(button.min.x)); x < std::min(picture.width(), toInt(button.max.x)); ++x) {
            const Vec2 point = Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f;
            const Texture::Pixel pixel =
                picture.pixels()[static_cast<std::size_t>((picture.height() - 1 - y) * picture.width() + x)];
            if (glm::distance(point, button.center()) > inside || pixel.r < 150 || pixel.r - pixel.b < 100) continue;
            sum += point;
            ++gold;
        }
    }
    EXPECT_GT(gold, 50) << "the compass shows its gold needle";
    return gold > 0 ? screenAngle(sum / static_cast<float>(gold) - button.center()) : 0;
}

// A wide lens looking down draws whatever stands near the sides of the screen leaning over, and turns it as it
// crosses the screen, which looks as if the view turned while the player walks.
TEST(TheView, DrawsStandingFiguresNearlyUprightAcrossTheScreen) {
    Playtest game = Playtest::newGame();
    const struct {
        int width, height;
        float atTheSide, halfWay;
    } screens[] = {{1280, 720, 39, 22}, {2400, 1080, 45, 27}};
    for (const auto [width, height, atTheSide, halfWay] : screens) {
        Application::setScreenSize(width, height);
        runFrames();
        const float ground = game.position().y, w = static_cast<float>(width), middle = static_cast<float>(height) / 2;
        for (const float x : {0.0f, w}) EXPECT_LT(leanAt({x, middle}, ground), atTheSide) << width << " at x " << x;
        for (const float x : {w / 4, w * 3 / 4})
            EXPECT_LT(leanAt({x, middle}, ground), halfWay) << width << " at x " << x;
        EXPECT_LT(leanAt({w / 2, middle}, ground), 0.1f) << width;
        game.screenshot("view_" + std::to_string(width));
    }
}

TEST(TheView, TurnsOnlyWhenThePlayerTurnsIt) {
    Playtest game = Playtest::newGame();
    const Object& rig = CameraControlRoll::inst()->object();
    const float home = rig.eulerAngles().y;
    for (const Vec2& keys : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}, Vec2{1, 1}}) {
        holdKeys(keys, 1);
        game.wait(0.5f);
        EXPECT_NEAR(rig.eulerAngles().y, home, 0.01f) << keys.x << ", " << keys.y;
    }
    game.steer(rig.right(), 1.5f);
    game.steer(-rig.forward(), 1.5f);
    EXPECT_NEAR(rig.eulerAngles().y, home, 0.01f) << "by the stick";
}

/// How the game's camera stands against the player: its heading, its tilt and its distance.
struct Stand {
    float yaw, pitch, distance;
    static Stand now(const Playtest& game) {
        const Object& camera = Camera::main()->object();
        return {CameraControlRoll::inst()->object().eulerAngles().y, camera.eulerAngles().x,
                glm::distance(camera.position(), game.position())};
    }
};

/// Holds each key in turn frame by frame, and gives the largest angle, in degrees, between the way the key points on
/// the screen and the way the player was drawn moving, frame to frame, and between that and his drawn facing.
std::pair<float, float> keysStray(const Playtest& game) {
    float moving = 0, facing = 0;
    for (const Vec2& keys : {Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}}) {
        const float meant = screenAngle(keys);
        Input::setAxes(keys);
        for (int frame = 0; frame < 20; ++frame) {
            const Vec3 before = game.position();
            runFrames();
            if (frame < 5) continue;  // he turns to it first
            const Camera& camera = *Camera::main();
            const Vec2 drawn = Vec2(camera.worldToScreenPoint(game.position()) - camera.worldToScreenPoint(before));
            if (glm::length(drawn) < 1) continue;
            const Vec3 ahead = game.player().object().forward();
            const Vec2 faced =
                Vec2(camera.worldToScreenPoint(game.position() + ahead) - camera.worldToScreenPoint(game.position()));
            moving = std::max(moving, degreesApart(screenAngle(drawn), meant));
            facing = std::max(facing, degreesApart(screenAngle(faced), screenAngle(drawn)));
        }
        Input::setAxes({});
        runFrames(10);
    }
    return {moving, facing};
}

/// The most that the view's stand strays from where it stood first, and whether the keys keep their ways on the screen.
struct Steadiness {
    explicit Steadiness(const Playtest& game) : game(game), first(Stand::now(game)) {}

    void measure() {
        const Stand stand = Stand::now(game);
        worst = {std::max(worst.yaw, degreesApart(stand.yaw, first.yaw)),
                 std::max(worst.pitch, degreesApart(stand.pitch, first.pitch)),
                 std::max(worst.distance, std::abs(stand.distance - first.distance))};
    }

    void expectSteady(const std::string& where) {
        constexpr float Within = 2;
        measure();
        const auto [moving, facing] = keysStray(game);
        measure();
        EXPECT_LT(moving, Within) << where << ": a key walked him aslant on the screen";
        EXPECT_LT(facing, Within) << where << ": he was drawn facing away from his way";
        EXPECT_LT(worst.yaw, 0.01f) << where;
        EXPECT_LT(worst.pitch, 0.01f) << where;
        EXPECT_LT(worst.distance, 0.01f) << where;
    }

    const Playtest& game;
    const Stand first;
    Stand worst{};
};

// Players have read the view as turning by itself while they walk. Along a newcomer's way it keeps its heading, its
// tilt and its distance, and each key walks him the way it points on the screen, facing where he goes: at the camp, by
// the stick past its buildings, after a sleep, after a ride on the bike (which leaves it turned as the bike was), after
// a load and beyond a gate.
TEST(TheView, KeepsItsStandAndTheKeysTheirWaysAlongANewcomersPath) {
    constexpr int Bike = 1004, LodgeBed = 1031, Woods = 3;
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    Steadiness view(game);
    const auto measure = [&] { view.measure(); };
    const auto expectSteady = [&](const std::string& where) { view.expectSteady(where); };
    expectSteady("at the start");

    const Object& rig = CameraControlRoll::inst()->object();
    for (const Vec3& way : {rig.right(), rig.forward(), -rig.right(), -rig.forward()}) game.steer(way, 1.5f, measure);
    game.walkTo(LodgeBed);
    expectSteady("by the stick past the camp's buildings");

    game.skipToHour(21);
    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    GameConfig::cancelSleepProbability = 0;
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep, 2);
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 30);
    if (game.isOpen(UIPanelType::Save)) game.tap("PanelSave/btn_return");
    game.wait(1);
    expectSteady("after a sleep");

    game.teleportTo(Bike);
    game.use(Bike);
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    {
        const Finger throttle("btn_motor_up");
        hold("btn_motor_right", 2);
    }
    ASSERT_GT(degreesApart(game.player().object().eulerAngles().y, view.first.yaw), 30) << "the bike has turned";
    const Vec3 bike = game.position();
    game.tap("btn_motor_off");
    game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });
    game.wait(1.5f);
    // The view stays turned as the bike left it, and keeps that stand while he walks.
    EXPECT_LT(degreesApart(Stand::now(game).yaw, game.player().object().eulerAngles().y), 1) << "as the bike left it";
    Steadiness ridden(game);
    game.steer(flat(game.position() - bike), 1, [&] { ridden.measure(); });
    ridden.expectSteady("after a ride");

    // A load starts the view afresh, turned as at the start.
    game.saveAndContinue();
    game.clearCreatures();
    expectSteady("after a load");
    game.passGate(Woods);
    game.clearCreatures();
    expectSteady("beyond the camp's gate");
}

// As a newcomer read it around the town's clinic: the view seemed to switch between two framings a few seconds apart
// while he walked in and out by its west door and along its walls, under its roof and out of it.
TEST(TheView, KeepsItsStandInAndOutOfTheClinicByItsWestDoor) {
    constexpr int Town = 4, ClinicWest = 4108;
    Playtest game = Playtest::newGame();
    game.travelTo(Town);
    game.clearCreatures();
    game.use(ClinicWest);
    game.wait(1);
    Steadiness view(game);
    const auto measure = [&] { view.measure(); };
    const Vec3 door = game.position();
    for (const Vec3& way : {Right, Right + Forward, -Forward, -Right, -Right - Forward, Forward, -Right}) {
        game.steer(way, 1.2f, measure);
    }
    game.walkTo(door);
    game.steer(Right, 2, measure);
    game.steer(-Right, 3, measure);
    view.expectSteady("in and out by the west door");
}

// The view keeps the turn that the map was drawn for through whatever a newcomer does that is no drag on the world:
// taps, drags in panels, a map change and a load.
TEST(TheView, KeepsItsTurnThroughTapsPanelsMapsAndLoads) {
    constexpr int Woods = 3;
    constexpr float Home = 45;
    Playtest game = Playtest::newGame();
    const auto yaw = [] { return CameraControlRoll::inst()->object().eulerAngles().y; };
    EXPECT_NEAR(yaw(), Home, 0.01f) << "at the start";

    for (const Vec2& point : {Vec2{640, 200}, Vec2{300, 400}, Vec2{1000, 300}}) tapAt(point);
    game.wait(0.5f);
    EXPECT_NEAR(yaw(), Home, 0.01f) << "after taps on the ground";

    game.tap("btn_bag");
    drag("PanelActor/grid_items", {-300, 0});
    game.tap("PanelActor/btn_return");
    game.wait(0.5f);
    EXPECT_NEAR(yaw(), Home, 0.01f) << "after a drag in the bag";

    game.passGate(Woods);
    EXPECT_NEAR(yaw(), Home, 0.01f) << "after a map change";
    game.saveAndContinue();
    EXPECT_NEAR(yaw(), Home, 0.01f) << "after a load";

    drag(Target("panelCameraSlider"), {200, 0});
    EXPECT_GT(std::abs(yaw() - Home), 10) << "a drag on the world turns the view";
    game.tap("btn_resetview");
    game.wait(1.5f);
    EXPECT_NEAR(yaw(), Home, 0.01f) << "the compass turns it back";
}

// Walking turns the view no more than a tap does: with the stick pushed each way, and with the thumb slid off the
// stick's ring across the world beside it, the view and the minimap keep the turn they had. The compass brings both
// back to the home turn after a drag.
TEST(TheView, KeepsItsTurnWhileHeWalksAndWhenHisThumbSlidesOffTheStick) {
    constexpr float Home = 45;
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    const auto yaw = [] { return CameraControlRoll::inst()->object().eulerAngles().y; };
    const Ref<Object> turn = Target("btn_minimap").get().findDeep("turn");
    ASSERT_TRUE(turn);
    const float minimapTurn = turn->eulerAngles().z;
    // The four ways make a round, back near the start: what he walked is the sum of them.
    float walked = 0;
    for (const Vec2& way : {Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}}) {
        const Vec3 from = game.position();
        Finger thumb("joybg");
        thumb.moveBy(way * 80.0f);
        game.wait(1);
        thumb.moveBy(way * 500.0f, 20);
        game.wait(1);
        EXPECT_NEAR(yaw(), Home, 0.01f) << "walking " << way.x << ", " << way.y;
        EXPECT_NEAR(turn->eulerAngles().z, minimapTurn, 0.01f) << "the minimap";
        walked += distanceOnGround(game.position(), from);
    }
    EXPECT_GT(walked, 2) << "he walked";

    // The compass turns the view back to its home turn, not to north: at home, its tap changes nothing.
    game.tap("btn_resetview");
    game.wait(1.5f);
    EXPECT_NEAR(yaw(), Home, 0.01f) << "the compass tapped at home";
    EXPECT_NEAR(turn->eulerAngles().z, minimapTurn, 0.01f) << "the minimap, the compass tapped at home";
    drag(Target("panelCameraSlider"), {200, 0});
    EXPECT_GT(std::abs(turn->eulerAngles().z - minimapTurn), 10) << "a drag turns the minimap with the view";
    game.tap("btn_resetview");
    game.wait(1.5f);
    EXPECT_NEAR(yaw(), Home, 0.01f) << "the compass turns the view back";
    EXPECT_NEAR(turn->eulerAngles().z, minimapTurn, 0.01f) << "and the minimap with it";
}

// A save keeps no turn of the view: whichever way a load comes, from the title or from the record after a fall, the
// view stands at its home turn again, as the minimap and the compass expect it after a load.
TEST(TheView, StandsAtItsHomeTurnAfterEveryLoad) {
    constexpr float Home = 45;
    constexpr int Walker = 105;
    Playtest game = Playtest::newGame();
    GameData& data = GameData::inst();
    const auto yaw = [] { return CameraControlRoll::inst()->object().eulerAngles().y; };
    const auto turn = [&] {
        drag(Target("panelCameraSlider"), {200, 0});
        ASSERT_GT(degreesApart(yaw(), Home), 10) << "a drag on the world turns the view";
    };
    game.save();
    turn();
    game.saveAndContinue();
    EXPECT_NEAR(yaw(), Home, 0.01f) << "after a load from the title";

    turn();
    game.clearCreatures();
    data.decHp(data.playerData.hp - 1, false);
    const Vec3 ahead = game.player().object().forward();
    Monster::create(Walker, game.position() + ahead, lookRotation(-ahead));
    game.waitForPanel(UIPanelType::Death, 20);
    game.waitFor("the record", [] { return canTap("btn_reload"); });
    game.tap("btn_reload");
    game.waitForMap();
    game.wait(0.5f);
    game.screenshot("view_after_reload");
    EXPECT_NEAR(yaw(), Home, 0.01f) << "after a load from the record";
}

// The map panel is drawn north up, while the view starts turned from north and turns with every drag on the world; the
// compass's needle shows where north lies on the screen, at each turn and while the compass turns the view back.
TEST(TheCompass, PointsWhereNorthRunsOnTheScreen) {
    constexpr float Within = 3;
    Playtest game = Playtest::newGame();
    Application::setScreenSize(3840, 2160);  // a needle of many pixels
    game.wait(1);                            // the screen's controls come back to sight after the radio
    const auto yaw = [] { return CameraControlRoll::inst()->object().eulerAngles().y; };
    const auto expectNeedleNorth = [&](const std::string& when) {
        const float needle = drawnNeedle(), north = northOnScreen(game);
        EXPECT_LT(degreesApart(needle, north), Within)
            << when << ": the view turned to " << yaw() << ", the needle at " << needle << ", north at " << north;
    };
    expectNeedleNorth("at the start");
    for (const float units : {60.0f, 110.0f, 170.0f, -420.0f}) {
        const float before = yaw();
        drag("panelCameraSlider", {units, 0});
        ASSERT_GT(degreesApart(yaw(), before), 10) << "a drag on the world turns the view";
        expectNeedleNorth(format("after a drag of {0}", units));
    }
    game.screenshot("compass_turned");

    game.tap("btn_resetview");
    game.wait(0.4f);
    expectNeedleNorth("on the way back");
    game.wait(1);
    EXPECT_NEAR(yaw(), 45, 0.01f);
    expectNeedleNorth("turned back");
}

/// Where the minimap's picture is drawn on the screen.
Vec2 minimapPicture() { return Vec2(Target("btn_minimap/img_map").get().position()); }

// A newcomer reads the minimap beside the view: pushing the stick up walks him up the screen, so it walks his arrow up
// the minimap too, pointing that way, and walking north walks it toward the minimap's north mark, at every turn of the
// view. A minimap drawn north up under a view turned from north walks him aslant, as if the keys had turned. He walks
// on the open building ground, where nothing stops him.
TEST(TheMinimap, TurnsWithTheViewSoThatTheStickWalksTheArrowAsOnTheScreen) {
    constexpr float Within = 8;
    constexpr Vec3 OpenGround{-33, 0.5f, 4};
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    game.teleport(OpenGround);
    game.wait(1);
    const Object& rig = CameraControlRoll::inst()->object();
    const auto walked = [&](Vec3 way) {
        const Vec2 before = minimapPicture();
        game.steer(way, 1);
        const Vec2 track = before - minimapPicture();  // the picture slides under the arrow the other way
        EXPECT_GT(glm::length(track), 4) << "the arrow moves on the minimap";
        return screenAngle(track);
    };
    for (const float drag : {0.0f, 170.0f, -420.0f}) {
        if (drag != 0) test::drag("panelCameraSlider", {drag, 0});
        const float view = rig.eulerAngles().y;
        const float up = walked(rig.forward());
        EXPECT_LT(degreesApart(up, 0), Within) << "the stick pushed up, the view turned to " << view;
        const float arrow = Target("btn_minimap/map_ok").get().eulerAngles().z;
        EXPECT_LT(degreesApart(arrow, 0), Within) << "the arrow after walking up, the view turned to " << view;

        const float north = walked(Forward);
        const Area window = Rect::of(Target("btn_minimap/view").get()).screenArea();
        const float mark = screenAngle(Vec2(Target("btn_minimap/north").get().position()) - window.center());
        EXPECT_LT(degreesApart(north, mark), Within) << "walking north, the view turned to " << view
                                                     << ": the arrow went " << north << ", the mark is at " << mark;
        game.screenshot(format("minimap_turned_{0}", toInt(view)));
    }
}

// As a newcomer read it after a ride north-west across the camp: the map's arrow pointed another way than he rode.
// The map is drawn north up, so the arrow points the way he went on the ground, on foot and on the bike alike.
TEST(TheMap, ItsArrowPointsTheWayHeWentOnFootAndRiding) {
    constexpr float Within = 12;
    constexpr int Bike = 1004;
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    const auto arrowAfter = [&](const std::function<void()>& go) {
        const Vec3 from = game.position();
        go();
        const Vec3 way = game.position() - from;
        EXPECT_GT(glm::length(flat(way)), 2) << "he went somewhere";
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        game.wait(0.2f);
        const float arrow = Target("PanelMap/playerimg").get().eulerAngles().z;
        game.screenshot(format("map_arrow_{0}", toInt(arrow)));
        game.tap("btn_return");
        game.wait(0.3f);
        return degreesApart(arrow, screenAngle({way.x, way.z}));
    };
    game.teleport({-33, 0.5f, 4});
    game.wait(0.5f);
    for (const Vec3& way : {Forward, normalized(Forward - Right), -Right + Forward * 0.3f}) {
        EXPECT_LT(arrowAfter([&] { game.steer(way, 1.5f); }), Within) << "walking " << screenAngle({way.x, way.z});
    }
    game.teleportTo(Bike);
    game.use(Bike);
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().isRide(); });
    game.wait(1.2f);
    for (const char* turn : {"btn_motor_left", "btn_motor_right"}) {
        EXPECT_LT(arrowAfter([&] {
                      const Finger throttle("btn_motor_up");
                      hold(turn, 0.4f);
                      game.wait(2.5f);
                  }),
                  Within)
            << "riding after a turn by " << turn;
    }
}

// The north mark goes round the minimap as the view turns, just inside the rim at every turn, and low on the rim it
// passes above the map's name: as drawn, the two never overlap, so that neither hides the other.
TEST(TheMinimap, ItsNorthMarkNeverMeetsTheMapsName) {
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    const Object& rig = CameraControlRoll::inst()->object();
    const Area window = Rect::of(Target("btn_minimap/view").get()).screenArea();
    const float rim = window.size().y / 2;
    // Nor does the name lie over the round window, where it would hide a sign near the rim, nor over the buttons below.
    const Area plate = Rect::of(Target("btn_minimap/name").get()).screenArea();
    const Vec2 nearest = glm::clamp(window.center(), plate.min, plate.max);
    EXPECT_GT(glm::distance(nearest, window.center()), rim) << "the map's name reaches into the window";
    for (const char* below : {"btn_build", "btn_map", "btn_resetview"}) {
        EXPECT_TRUE(plate.within(Rect::of(Target(below).get()).screenArea()).isEmpty())
            << "the map's name meets " << below;
    }
    float turned = 0, last = rig.eulerAngles().y, lowest = window.max.y;
    while (turned < 360) {
        test::drag("panelCameraSlider", {40, 0});
        runFrames(2);
        const float now = rig.eulerAngles().y;
        turned += std::abs(std::remainder(now - last, 360.0f));
        ASSERT_NE(now, last) << "a drag on the world turns the view";
        last = now;
        const Area mark = Rect::of(Target("btn_minimap/north").get()).screenArea();
        const Area name = Rect::of(Target("btn_minimap/name").get()).screenArea();
        EXPECT_NEAR(glm::distance(mark.center(), window.center()), rim, 0.25f * rim)
            << "the view turned to " << now << ": the north mark off the rim, at " << mark.center().x << ", "
            << mark.center().y;
        EXPECT_TRUE(mark.within(name).isEmpty())
            << "the view turned to " << now << ": the north mark at " << mark.min.x << ".." << mark.max.x << ", "
            << mark.min.y << ".." << mark.max.y << " meets the name at " << name.min.x << ".." << name.max.x << ", "
            << name.min.y << ".." << name.max.y;
        if (mark.min.y < lowest) {
            lowest = mark.min.y;
            game.screenshot("minimap_north_lowest");
        }
    }
}

}  // namespace
}  // namespace game
