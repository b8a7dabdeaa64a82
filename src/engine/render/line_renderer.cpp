/*
 * Turns a list of points into a band of quads that faces the eye. Each point gives a left and a
 * right corner, and each point after the first closes a quad with the pair before it, so
 * neighbouring quads share corners and leave no gap at a bend.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(LineRenderer);

Vec3 LineRenderer::worldPoint(std::size_t index) const {
    return useWorldSpace ? points[index] : object().toWorld(points[index]);
}

Bounds LineRenderer::bounds() const {
    const float reach = std::max(width, endWidth.value_or(0)) / 2;
    Bounds all;
    for (std::size_t index = 0; index < points.size(); ++index) {
        all.include(Bounds{worldPoint(index) - reach, worldPoint(index) + reach});
    }
    return all;
}

void LineRenderer::buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const {
    // Also keeps `last` above 0, which `along` is divided by.
    if (points.size() < 2) return;
    const std::size_t last = points.size() - 1;
    EffectVertex previousLeft, previousRight;
    for (std::size_t index = 0; index <= last; ++index) {
        const float along = static_cast<float>(index) / static_cast<float>(last);
        const Vec3 point = worldPoint(index);
        // Inner points take the direction from the point before to the point after, which splits a
        // bend between its two segments; the ends have just one segment to go by.
        const Vec3 heading = worldPoint(std::min(index + 1, last)) - worldPoint(index == 0 ? 0 : index - 1);
        const Vec3 side =
            normalized(glm::cross(heading, point - eye.position())) * (mix(width, endWidth.value_or(width), along) / 2);
        const auto pixel = Texture::Pixel::of(mix(color, endColor.value_or(color), along));
        const EffectVertex left{point - side, {along, 0}, pixel}, right{point + side, {along, 1}, pixel};
        if (index > 0) corners.insert(corners.end(), {previousLeft, left, right, previousRight});
        previousLeft = left;
        previousRight = right;
    }
}

void LineRenderer::fields(Fields& f) {
    EffectRenderer::fields(f);
    ENGINE_FIELDS(f, points, useWorldSpace, width, color, endWidth, endColor);
}

}  // namespace engine
