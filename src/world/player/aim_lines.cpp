/*
 * Creates the aiming lines, hidden, from pooled prefabs and computes the curves of two of them.
 * Each `draw` replaces all the points, so it can be repeated as the ends move; it does not show
 * the object.
 */
#include "world/player/aim_lines.h"

#include "engine/render/line_renderer.h"

namespace game {

namespace {

constexpr int Segments = 20;

template <class Line>
Ref<Line> createLine(const std::string& prefabpath, Ref<Object> parent) {
    const Ref<Object> object = GOPool::inst().GetGameObjectWithPrefabName(prefabpath, parent);
    if (!object) return {};
    // Added at each creation; `onRecovery` destroys it, so a reused object does not gather
    // several.
    const Ref<Line> line = object->add<Line>();
    object->setActive(false);
    return line;
}

/// Lays the line in the world through `at(share)`, from share 0 at its start to 1 at its end.
template <class Path>
void plot(const Object& holder, const Path& at) {
    const Ref<LineRenderer> line = holder.get<LineRenderer>();
    if (!line) return;
    line->useWorldSpace = true;
    line->points.clear();
    for (int i = 0; i <= Segments; ++i) line->points.push_back(at(static_cast<float>(i) / Segments));
}

}  // namespace

Ref<ThrowLine> ThrowLine::create(Ref<Object> parent) { return createLine<ThrowLine>("fx/ThrowLine.prefab", parent); }

Ref<FireLine> FireLine::create(Ref<Object> parent) { return createLine<FireLine>("fx/FireLine.prefab", parent); }

Ref<FishingLine> FishingLine::create(Ref<Object> parent) {
    return createLine<FishingLine>("fx/FishingLine.prefab", parent);
}

void FishingLine::draw(Vec3 tip, Vec3 floatAt) {
    constexpr float Sag = 0.25f;
    // The factor 4s(1 - s) is 0 at both ends and 1 at share 0.5, where the line hangs the full
    // 0.25 below the straight one.
    plot(object(), [&](float share) { return mix(tip, floatAt, share) - Vec3(0, Sag * 4 * share * (1 - share), 0); });
}

void ThrowLine::draw(Vec3 start, Vec3 end) {
    plot(object(), [&](float share) {
        Vec3 point = mix(start, end, share);
        // The drop grows with the square of the share: in a fall from height 2 to 0, the halfway
        // point is still at 1.5.
        if (end.y < start.y) point.y = mix(start.y, end.y, share * share);
        return point;
    });
}

}  // namespace game
