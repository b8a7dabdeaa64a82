#include <gtest/gtest.h>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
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

// The map panel is drawn north up, while the view starts turned from north and turns with every drag on the world; the
// compass's needle shows where north lies on the screen, at each turn and while the compass turns the view back.
TEST(TheCompass, PointsWhereNorthRunsOnTheScreen) {
    constexpr float Within = 3;
    Playtest game = Playtest::newGame();
    Application::setScreenSize(3840, 2160);  // a needle of many pixels
    runFrames();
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
// view. A minimap drawn north up under a view turned from north walks him aslant, as if the keys had turned.
TEST(TheMinimap, TurnsWithTheViewSoThatTheStickWalksTheArrowAsOnTheScreen) {
    constexpr float Within = 8;
    Playtest game = Playtest::newGame();
    game.clearCreatures();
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

// The north mark goes round the minimap's rim as the view turns, on the rim at every turn, and low on the rim it passes
// the map's name: there it is drawn over the name, so that the one sign of where north lies is never hidden.
TEST(TheMinimap, ItsNorthMarkIsNeverHiddenUnderTheMapsName) {
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    const Object& rig = CameraControlRoll::inst()->object();
    Object &ring = Target("btn_minimap/ring").get(), &name = Target("btn_minimap/name").get();
    ASSERT_EQ(ring.parent(), name.parent());
    const Area window = Rect::of(Target("btn_minimap/view").get()).screenArea();
    const float rim = window.size().y / 2;
    float turned = 0, last = rig.eulerAngles().y;
    int passes = 0;
    while (turned < 360) {
        test::drag("panelCameraSlider", {40, 0});
        runFrames(2);
        const float now = rig.eulerAngles().y;
        turned += std::abs(std::remainder(now - last, 360.0f));
        ASSERT_NE(now, last) << "a drag on the world turns the view";
        last = now;
        const Vec2 mark = Rect::of(Target("btn_minimap/north").get()).screenArea().center();
        EXPECT_NEAR(glm::distance(mark, window.center()), rim, 0.12f * rim)
            << "the view turned to " << now << ": the north mark off the rim, at " << mark.x << ", " << mark.y;
        const Area overlap =
            Rect::of(Target("btn_minimap/north").get()).screenArea().within(Rect::of(name).screenArea());
        if (overlap.grown(-1).isEmpty()) continue;
        ++passes;
        EXPECT_GT(ring.siblingIndex(), name.siblingIndex()) << "the view turned to " << now << ": north under the name";
        if (passes == 1) game.screenshot("minimap_north_by_the_name");
    }
    EXPECT_GT(passes, 0) << "turned round once, the mark passes the name";
}

}  // namespace
}  // namespace game
