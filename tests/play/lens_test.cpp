#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "support/app/ground_at.h"
#include "support/app/playtest.h"

namespace game {
namespace {

using namespace test;

constexpr float ManHeight = 1.8f;

Vec2 drawn(Vec3 point) { return Vec2(Camera::main()->worldToScreenPoint(point)); }

/// Degrees from upright of a man drawn standing on the ground at that screen point.
float leanAt(Vec2 screenPoint, float ground) {
    const Vec3 feet = groundAt(screenPoint, ground);
    const Vec2 way = drawn(feet + Up * ManHeight) - drawn(feet);
    return glm::degrees(std::atan2(std::abs(way.x), way.y));
}

/// The most, in degrees, by which one straight line on the ground, a fence or the edge of a path, changes its drawn
/// angle between two screen points: how far it seems to swing as he walks past it.
float groundLineTurn(Vec2 from, Vec2 to, float ground) {
    float most = 0;
    for (int degrees = 0; degrees < 180; degrees += 5) {
        const Vec3 along = turnAbout(Up, static_cast<float>(degrees)) * Forward * 0.5f;
        const auto drawnAngle = [&](Vec2 at) {
            const Vec3 point = groundAt(at, ground);
            const Vec2 way = drawn(point + along) - drawn(point);
            return glm::degrees(std::atan2(way.y, way.x));
        };
        most = std::max(most, std::abs(std::remainder(drawnAngle(from) - drawnAngle(to), 360.0f)));
    }
    return most;
}

/// What the camera makes of shapes across the screen, and how much ground it shows round him.
struct Shapes {
    float leanTopCorner, leanSide, leanBottomCorner;
    float turnAcross, turnDown;  ///< side to side through the middle, top to bottom through the middle
    float groundAcross;          ///< metres of ground from edge to edge at his feet
    float feetHeight;            ///< where his feet are drawn, as a share of the screen's height
    float ahead, behind;         ///< metres to where the middle of a figure is seen at the top and bottom edges

    static Shapes now(const Playtest& game) {
        const float ground = game.position().y;
        const Vec2 screen = Application::screenSize();
        const float w = screen.x, h = screen.y;
        const float feet = drawn(game.position()).y, waist = ground + ManHeight / 2;
        const auto along = [&](Vec2 edge) { return glm::length(flat(groundAt(edge, waist) - game.position())); };
        const auto worst = [&](Vec2 a, Vec2 b) { return std::max(leanAt(a, ground), leanAt(b, ground)); };
        return {worst({0, h}, {w, h}),
                worst({0, h / 2}, {w, h / 2}),
                worst({0, 0}, {w, 0}),
                groundLineTurn({0, h / 2}, {w, h / 2}, ground),
                groundLineTurn({w / 2, h}, {w / 2, 0}, ground),
                glm::distance(groundAt({0, feet}, ground), groundAt({w, feet}, ground)),
                feet / h,
                along({w / 2, h}),
                along({w / 2, 0})};
    }
};

/// The lenses were weighed looking down at 51 degrees, as the camera then did.
void showThrough(float fieldOfView, Vec3 offset) {
    Camera& camera = *Camera::main();
    camera.fieldOfView = fieldOfView;
    camera.object().setLocalPosition(offset);
    camera.object().setLocalEulerAngles({51, 0, 0});
    runFrames();
}

// Looking down at 51 degrees, a wide lens draws what stands near the sides of the screen leaning over, and turns a
// line on the ground as it crosses the screen, so that a fence or a wall seems to swing round as he walks by it and
// a guard at the edge looks as if he lay on the ground. How a lens draws shapes does not depend on how far off the
// camera stands: a longer lens from farther off, along a line chosen so that he stands at the same place on the
// screen, shows the same ground round him and keeps shapes truer. Measured at 1280 x 720, in degrees:
//
//     lens   camera at            lean: top corner  side  bottom corner   ground line: across  down
//     38     (0, 10.4, -7.8)            27.9        37.1  52.8                         52.7    16.2
//     28     (0, 14.3, -10.9)           22.7        28.7  38.3                         39.5    11.6
//     24     (0, 16.7, -12.9)           20.3        25.0  32.3                         34.0     9.9
//     20     (0, 20.0, -15.6)           17.6        21.2  26.3                         28.5     8.2
//
// The game takes the last lens, a man at the side leaning about as much as one half way to the side did before, and
// stands it 29 m off along the line of the row, so that it shows no less round him than the old lens did: the middle
// of a figure 7.5 m ahead of him, 8.8 m to the side and 5.6 m behind, where the old lens showed 7.4, 7.3 and 4.3 m.
TEST(TheLens, ALongerLensFromFartherOffShowsTheSameGroundWithTruerShapes) {
    Playtest game = Playtest::newGame();
    Application::setScreenSize(1280, 720);
    const struct {
        float fieldOfView;
        Vec3 offset;
        Shapes shapes;
    } lenses[] = {
        {38, {0, 10.4f, -7.8f}, {27.9f, 37.1f, 52.8f, 52.7f, 16.2f}},
        {28, {0, 14.3f, -10.9f}, {22.7f, 28.7f, 38.3f, 39.5f, 11.6f}},
        {24, {0, 16.7f, -12.9f}, {20.3f, 25.0f, 32.3f, 34.0f, 9.9f}},
        {20, {0, 20.0f, -15.6f}, {17.6f, 21.2f, 26.3f, 28.5f, 8.2f}},
    };
    showThrough(lenses[0].fieldOfView, lenses[0].offset);
    const Shapes before = Shapes::now(game);
    for (const auto& [fieldOfView, offset, expected] : lenses) {
        showThrough(fieldOfView, offset);
        const Shapes seen = Shapes::now(game);
        EXPECT_NEAR(seen.leanTopCorner, expected.leanTopCorner, 0.3f) << fieldOfView;
        EXPECT_NEAR(seen.leanSide, expected.leanSide, 0.3f) << fieldOfView;
        EXPECT_NEAR(seen.leanBottomCorner, expected.leanBottomCorner, 0.3f) << fieldOfView;
        EXPECT_NEAR(seen.turnAcross, expected.turnAcross, 0.3f) << fieldOfView;
        EXPECT_NEAR(seen.turnDown, expected.turnDown, 0.3f) << fieldOfView;
        EXPECT_NEAR(seen.groundAcross, before.groundAcross, 0.3f) << fieldOfView << ": the ground round him";
        EXPECT_NEAR(seen.feetHeight, before.feetHeight, 0.01f) << fieldOfView << ": where he stands on the screen";
    }
}

// As the game ships, near and far view, on a common screen and on a wide one, showing no less round him than before. On
// the wide one of 2400 x 1080 the lens of 38 degrees leaned what stands at the top corners by 33.5, at the sides
// by 43.4 and at the bottom corners by 58.7, and turned a line on the ground by 63.6 side to side and 16.2 top to
// bottom; the lens of 20 gives 21.7, 25.8, 31.7, 35.2 and 8.2 looking down at 51 degrees, and 22.3, 26.6, 32.9 at
// the corners and sides looking down at 52, as it does so that more is seen behind him.
TEST(TheLens, KeepsWhatStandsAtTheSidesNearlyUprightAndLinesOnTheGroundNearlyStill) {
    Playtest game = Playtest::newGame();
    const struct {
        int width, height;
        float leanTopCorner, leanSide, leanBottomCorner, turnAcross, turnDown;
    } screens[] = {{1280, 720, 18.5f, 22, 27.5f, 29, 9}, {2400, 1080, 22.5f, 27, 33, 36, 9}};
    for (const int high : {0, 1}) {
        GameData::inst().setViewHigh(high);
        for (const auto& [width, height, topCorner, side, bottomCorner, across, down] : screens) {
            Application::setScreenSize(width, height);
            runFrames();
            const Shapes seen = Shapes::now(game);
            const std::string where = std::to_string(width) + (high ? " far view" : " near view");
            EXPECT_LT(seen.leanTopCorner, topCorner) << where;
            EXPECT_LT(seen.leanSide, side) << where;
            EXPECT_LT(seen.leanBottomCorner, bottomCorner) << where;
            EXPECT_LT(seen.turnAcross, across) << where;
            EXPECT_LT(seen.turnDown, down) << where;
            if (width == 1280) {  // what the lens of 38 degrees showed
                EXPECT_GE(seen.ahead, high ? 10.1f : 7.4f) << where;
                EXPECT_GE(seen.behind, high ? 5.6f : 4.3f) << where;
            }
        }
    }
    GameData::inst().setViewHigh(0);
}

}  // namespace
}  // namespace game
