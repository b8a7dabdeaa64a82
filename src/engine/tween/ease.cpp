/*
 * Turns the share of a tween's time that has passed into its progress along the chosen curve.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

/// A ball dropped on its goal: the fall, then three ever lower arcs.
float bounced(float t) {
    constexpr float Pace = 2.75f;
    constexpr struct {
        float end, middle, depth;
    } Arcs[] = {{1, 0, 1}, {2, 1.5f, 1 / 4.0f}, {2.5f, 2.25f, 1 / 16.0f}, {Pace, 2.625f, 1 / 64.0f}};
    // Each arc is a parabola that reaches 1 at its end. For t = 0.5, x is 1.375, in the second
    // arc, which gives 0.015625 + 0.75 = 0.765625.
    const float x = t * Pace;
    for (const auto& arc : Arcs) {
        if (x < arc.end) return (x - arc.middle) * (x - arc.middle) + 1 - arc.depth;
    }
    return 1;
}

}  // namespace

float eased(Ease ease, float t) {
    // Written this way, the test also turns NaN into 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - rest * rest;
        case Ease::InOutSine: return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
        case Ease::OutBounce: return bounced(t);
    }
    return t;
}

}  // namespace engine
