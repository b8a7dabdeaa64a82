/*
 * Measures what is drawn rather than what collides. Two of the functions turn mesh triangles into
 * world space and send rays at them through `meet`, one with a whole grid of rays and one with a
 * single ray. The other two ask the main camera where things land on the screen, so they need a
 * main camera to exist.
 */
#include "support/app/drawn_edge.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/application.h"

namespace test {

using namespace engine;

namespace {

/// Where a ray first meets a triangle, as a distance along it. A ray that runs along the triangle's plane, within the
/// rounding of a turned object's corners, passes it: met edge-on, it would meet it anywhere along its length, and a
/// crate turned by 30 degrees seemed drawn 0.2 m further out behind than before.
std::optional<float> meet(Vec3 from, Vec3 way, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float EdgeOn = 1e-4f;
    const Vec3 ab = b - a, ac = c - a, p = glm::cross(way, ac);
    const float det = glm::dot(ab, p);
    // Dividing by the triangle's size and the ray's length leaves the sine of the angle between
    // ray and plane, so the limit is about 0.006 degrees for large and small triangles alike. A
    // triangle without area gives 0 <= 0 and is passed too, before anything is divided by det.
    if (std::abs(det) <= EdgeOn * glm::length(glm::cross(ab, ac)) * glm::length(way)) return {};
    const Vec3 t = from - a;
    const float u = glm::dot(t, p) / det;
    const Vec3 q = glm::cross(t, ab);
    const float v = glm::dot(way, q) / det, along = glm::dot(ac, q) / det;
    // u and v place the hit within the triangle, and a negative `along` lies behind the start.
    // `along` counts in lengths of `way`, so it is a distance only when `way` has length 1.
    if (u < 0 || v < 0 || u + v > 1 || along < 0) return {};
    return along;
}

}  // namespace

// The rays start 10 out and come back toward the centre, so a hit after 9.4 means a reach of 0.6.
// With no hit, or none before the centre, the answer is 0. `way` should be level and of length 1,
// and a part thinner than the 0.1 between rays can slip through.
float drawnReach(const Object& thing, Vec3 centre, Vec3 way) {
    constexpr float Far = 10, Across = 2.5f, Spacing = 0.1f;
    const Vec3 side = glm::cross(Up, way);
    float nearest = Far;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        const Object& part = renderer->object();
        for (const auto& piece : renderer->mesh()->parts()) {
            const auto corner = [&](std::size_t i) { return part.toWorld(piece.vertices[piece.indices[i]].position); };
            for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
                const Vec3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
                for (const float height : {0.15f, 0.4f, 0.8f, 1.2f, 1.6f}) {
                    for (float across = -Across; across <= Across; across += Spacing) {
                        const Vec3 from = centre + way * Far + side * across + Up * height;
                        if (const auto hit = meet(from, -way, a, b, c)) nearest = std::min(nearest, *hit);
                    }
                }
            }
        }
    }
    return Far - nearest;
}

std::optional<float> drawnAlong(const Object& thing, Vec3 from, Vec3 way, bool last) {
    std::optional<float> found;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        // A switched-off renderer draws nothing and is skipped; drawnReach does not make this
        // check.
        if (!renderer->mesh() || !renderer->isEnabled()) continue;
        const Object& part = renderer->object();
        for (const auto& piece : renderer->mesh()->parts()) {
            const auto corner = [&](std::size_t i) { return part.toWorld(piece.vertices[piece.indices[i]].position); };
            for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
                const auto hit = meet(from, way, corner(i), corner(i + 1), corner(i + 2));
                if (hit && (!found || (last ? *hit > *found : *hit < *found))) found = hit;
            }
        }
    }
    return found;
}

Area drawnSprite(const Object& sprite) {
    const Ref<SpriteRenderer> renderer = sprite.get<SpriteRenderer>();
    if (!renderer || !renderer->isLive() || !renderer->sprite || renderer->color.a <= 0) return {};
    std::vector<EffectVertex> corners;
    renderer->buildQuads(Camera::main()->object(), corners);
    // The area starts inside out, so the first corner replaces both ends.
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const EffectVertex& corner : corners) {
        const Vec2 point(Camera::main()->worldToScreenPoint(corner.position));
        area = {glm::min(area.min, point), glm::max(area.max, point)};
    }
    return area;
}

bool showsFigureAt(Vec3 feet) {
    constexpr float Middle = 0.9f;
    const Vec3 drawn = Camera::main()->worldToScreenPoint(feet + Up * Middle);
    const Vec2 screen = Application::screenSize();
    // A point behind the camera could still land within the screen's width and height, so its
    // depth is checked as well. Whether something hides the figure is not considered.
    return drawn.z > 0 && drawn.x > 0 && drawn.y > 0 && drawn.x < screen.x && drawn.y < screen.y;
}

}  // namespace test
