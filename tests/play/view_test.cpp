#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "support/app/playtest.h"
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

}  // namespace
}  // namespace game
