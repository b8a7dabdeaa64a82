#include "world/player/aim_lines.h"

#include "engine/render/line_renderer.h"

namespace game {

namespace {

constexpr int Segments = 20;

template <class Line>
Ref<Line> createLine(const std::string& prefabpath, Ref<Object> parent) {
    const Ref<Object> object = GOPool::inst().GetGameObjectWithPrefabName(prefabpath, parent);
    if (!object) return {};
    const Ref<Line> line = object->add<Line>();
    object->setActive(false);
    return line;
}

}  // namespace

Ref<ThrowLine> ThrowLine::create(Ref<Object> parent) { return createLine<ThrowLine>("fx/ThrowLine.prefab", parent); }

Ref<FireLine> FireLine::create(Ref<Object> parent) { return createLine<FireLine>("fx/FireLine.prefab", parent); }

Ref<FishingLine> FishingLine::create(Ref<Object> parent) {
    return createLine<FishingLine>("fx/FishingLine.prefab", parent);
}

void FishingLine::draw(Vec3 tip, Vec3 floatAt) {
    const Ref<LineRenderer> line = object().get<LineRenderer>();
    if (!line) return;
    constexpr float Sag = 0.25f;
    line->useWorldSpace = true;
    line->points.clear();
    for (int i = 0; i <= Segments; ++i) {
        const float share = static_cast<float>(i) / Segments;
        line->points.push_back(mix(tip, floatAt, share) - Vec3(0, Sag * 4 * share * (1 - share), 0));
    }
}

void ThrowLine::draw(Vec3 start, Vec3 end) {
    const Ref<LineRenderer> line = object().get<LineRenderer>();
    if (!line) return;
    line->useWorldSpace = true;
    line->points.clear();
    for (int i = 0; i <= Segments; ++i) {
        const float share = static_cast<float>(i) / Segments;
        Vec3 point = mix(start, end, share);
        if (end.y < start.y) point.y = mix(start.y, end.y, share * share);
        line->points.push_back(point);
    }
}

}  // namespace game
