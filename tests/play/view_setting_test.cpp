#include <gtest/gtest.h>

#include <iostream>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "home_test.h"
#include "support/app/ground_at.h"
#include "support/app/playtest.h"
#include "world/view/high_light.h"

namespace test {
namespace {

using namespace game;

/// From the player to the edges of the ground that a piece is placed on, less a little for the ray to hit it.
constexpr float BuildingGround = 7.25f;

/// Square metres of flat ground at that height that the screen shows.
float groundShown(float height) {
    const Vec2 screen = Application::screenSize();
    const Vec2 corners[] = {{0, 0}, {screen.x, 0}, {screen.x, screen.y}, {0, screen.y}};
    float twice = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = groundAt(corners[i], height), b = groundAt(corners[(i + 1) % 4], height);
        twice += a.x * b.z - b.x * a.z;
    }
    return std::abs(twice) / 2;
}

/// Of the points of the ground that a piece is placed on, the farthest from the camera that the crosshair can be
/// dragged onto: on the screen, clear of its edges.
Vec3 farthestBuildingGround(Vec3 player) {
    const Camera& camera = *Camera::main();
    const Vec2 screen = Application::screenSize();
    constexpr float Margin = 60;
    Vec3 farthest = player;
    for (float x = -BuildingGround; x <= BuildingGround; x += 0.25f) {
        for (float z = -BuildingGround; z <= BuildingGround; z += 0.25f) {
            const Vec3 point = player + Vec3(x, 0, z), drawn = camera.worldToScreenPoint(point);
            if (drawn.z <= 0 || drawn.x < Margin || drawn.y < Margin * 2 || drawn.x > screen.x - Margin ||
                drawn.y > screen.y - Margin)
                continue;
            if (glm::distance(camera.object().position(), point) > glm::distance(camera.object().position(), farthest))
                farthest = point;
        }
    }
    return farthest;
}

class TheViewSetting : public home::HomeTest {
protected:
    void chooseView(const char* toggle) {
        game.tap("btn_setup");
        game.tap(toggle);
        game.tap("btn_return");
        game.wait(0.5f);
    }
};

// The settings' 远 shows plainly more of the ground round the player than 近, and at both the crosshair places a
// piece anywhere on the screen's part of the ground that it is placed on, and picks it out there for removal: the
// camera stands 38.5 and 45 m off, farther than the crosshair's 30 m reach counts from. 远 stands no farther off, so
// that the sides of the screen stay short of where creatures are made, 15 m from him.
TEST_F(TheViewSetting, FarShowsPlainlyMoreGroundThanNearAndBuildsAsFar) {
    float shown[2] = {};
    const char* toggles[] = {"toggle_low", "toggle_high"};
    for (int far = 0; far < 2; ++far) {
        chooseView(toggles[far]);
        const Vec3 player = game.position(), eye = Camera::main()->object().position();
        shown[far] = groundShown(player.y);
        const Vec3 corner = farthestBuildingGround(player);
        std::cout << toggles[far] << " at " << Application::screenSize().x << "x" << Application::screenSize().y
                  << ": camera " << glm::distance(eye, player) << " m off, " << shown[far]
                  << " m2 of ground shown, building ground up to " << glm::distance(eye, corner) << " m off\n";
        game.screenshot(format("view_setting_{0}", toggles[far]));

        choose(home::Fence);
        aimAt(corner);
        const Ref<Object> fence = MovingBuilding::inst->object();
        EXPECT_LT(distanceOnGround(fence->position(), corner), 0.3f)
            << toggles[far] << ": the piece stays behind the crosshair " << glm::distance(eye, corner) << " m off";
        game.tap("btn_ok");
        runFrames(3);
        ASSERT_FALSE(game.isOpen(UIPanelType::Put)) << toggles[far] << ": put down";

        game.tap("btn_build");
        game.tap("btn_remove");
        aimAt(corner + Up * 0.5f);
        EXPECT_TRUE(fence && fence->get<HighLight>()) << toggles[far] << ": picked out for removal";
        game.tap("btn_cancel");
        runFrames(2);
    }
    EXPECT_GT(shown[1], 1.3f * shown[0]) << "远 shows " << shown[1] << " m2, 近 " << shown[0];
}

}  // namespace
}  // namespace test
