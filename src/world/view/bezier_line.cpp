/*
 * Plays a one-shot curve effect as a coroutine: DrawRay samples cubicBezier at even steps of t,
 * adding a point per wait, then takes points off the front until none is left. Both phases work on
 * the line renderer's own point list.
 */
#include "world/view/bezier_line.h"

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/render/line_renderer.h"

namespace game {

ENGINE_COMPONENT(BezierLine);

namespace {

constexpr float GrowStep = 0.02f, HoldSeconds = 2, ShrinkStep = 0.001f;
constexpr float MarkerLift = 0.01f;

void showMarker(Object& marker, Vec3 position, Vec3 earthPos) {
    const Vec3 outward = normalized(position - earthPos);
    marker.setActive(true);
    marker.setRotation(lookRotation(outward));
    marker.setLocalPosition(position + outward * MarkerLift);
}

}  // namespace

// Mixes four points into three, three into two and two into one; t = 0 gives `a` and t = 1 gives
// `d`.
Vec3 BezierLine::cubicBezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    const Vec3 ab = engine::mix(a, b, t), bc = engine::mix(b, c, t), cd = engine::mix(c, d, t);
    return engine::mix(engine::mix(ab, bc, t), engine::mix(bc, cd, t), t);
}

Routine BezierLine::DrawRay(Vec3 earthPos, Vec3 fromPos, Vec3 handPos1, Vec3 handPos2, Vec3 toPos) {
    const Ref<LineRenderer> line = object().get<LineRenderer>();
    // At least one, since the loop below divides by it.
    const int segments = std::max(1, MAX_FRAG_CNT);

    showMarker(*startPoint, fromPos, earthPos);
    line->points.clear();
    // Counts both ends: 100 segments make 101 points, so t reaches exactly 1.
    for (int k = 0; k <= segments; ++k) {
        line->points.push_back(cubicBezier(fromPos, handPos1, handPos2, toPos, float(k) / float(segments)));
        co_await waitSeconds(GrowStep);
    }
    showMarker(*endPoint, toPos, earthPos);
    co_await waitSeconds(HoldSeconds);

    startPoint->setActive(false);
    while (!line->points.empty()) {
        co_await waitSeconds(ShrinkStep);
        line->points.erase(line->points.begin());
    }
    destroy(object());
}

void BezierLine::fields(Fields& f) { ENGINE_FIELDS(f, startPoint, endPoint, MAX_FRAG_CNT); }

}  // namespace game
