/*
 * Checks that numeric conversions and integer arithmetic stay defined at their limits, that
 * rotations follow one convention, and that random numbers keep to their ranges and repeat after
 * seeding.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"

namespace engine {
namespace {

TEST(Math, ConversionsRoundHalvesToEvenAndStopAtTheLimits) {
    const struct {
        float value;
        int truncated, rounded;
    } cases[] = {
        {2.5f, 2, 2}, {3.5f, 3, 4}, {-2.7f, -2, -3}, {1e20f, INT32_MAX, INT32_MAX}, {-1e20f, INT32_MIN, INT32_MIN},
        {NAN, 0, 0}};
    for (auto [value, truncated, rounded] : cases) {
        EXPECT_EQ(toInt(value), truncated) << value;
        EXPECT_EQ(roundToInt(value), rounded) << value;
    }
    EXPECT_EQ(safeMul(1 << 20, 1 << 20), INT32_MAX);
    // The true quotient, 2147483648, does not fit an int; the built-in division would be
    // undefined.
    EXPECT_EQ(safeDiv(INT32_MIN, -1), INT32_MAX);
    EXPECT_EQ(safeMod(5, 0), 0);
}

TEST(Math, SpaceIsLeftHandedAndTurnsApplyZThenXThenY) {
    EXPECT_LT(glm::distance(fromEuler(0, 90, 0) * Forward, Right), 1e-5f);
    EXPECT_LT(glm::distance(fromEuler(90, 0, 0) * Forward, -Up), 1e-5f);
    // Z turns right to up, X turns up to forward, and Y turns forward to right again. Another
    // order would end elsewhere.
    EXPECT_LT(glm::distance(fromEuler(90, 90, 90) * Right, Right), 1e-5f);
    EXPECT_NEAR(signedAngle(Forward, -Right, Up), -90, 1e-3);
    // Angles come back from 0 upward, so a quarter turn left reads 270, not -90.
    EXPECT_NEAR(toEuler(lookRotation(-Right)).y, 270, 1e-3);
}

TEST(Math, EulerAnglesGiveTheSameRotationBack) {
    for (Vec3 angles : {Vec3(10, 200, 30), Vec3(-40, -10, 170), Vec3(90, 50, 20), Vec3(-90, 50, 20), Vec3(0, 180, 0)}) {
        // Rotations are compared instead of angles because several triples describe one rotation,
        // notably at a pitch of 90 or -90.
        EXPECT_LT(angleBetween(fromEuler(toEuler(fromEuler(angles))), fromEuler(angles)), 0.1f) << angles.x;
    }
}

TEST(Random, KeepsToItsRangesAndRepeatsWithItsSeed) {
    auto draws = [] {
        Random::seed(7);
        std::vector<int> values(200);
        for (int& value : values) value = Random::range(-1, 2);
        return values;
    };
    const std::vector<int> first = draws();
    EXPECT_EQ(first, draws());
    // The upper bound is excluded: 2 must not appear.
    EXPECT_EQ(std::set(first.begin(), first.end()), (std::set{-1, 0, 1}));
    EXPECT_EQ(Random::range(5, 5), 5);
    // A reversed range gives its first bound.
    EXPECT_EQ(Random::range(5, -5), 5);
    // The width of this range does not fit an int, so computing it in int would overflow.
    EXPECT_LT(Random::range(INT32_MIN, INT32_MAX), INT32_MAX);
}

}  // namespace
}  // namespace engine
