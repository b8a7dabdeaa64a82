/*
 * Keeps a mesh's world bounds and revision in step with its object, and tests segments against its
 * triangles. Every change of colour or pose, and every enabling, goes through `changed`, which
 * only marks the bounds stale; they are worked out when next asked for.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/frame_loop.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer);

namespace {

/// Whether `origin + way * t` passes through the box for some t from 0 to 1.
bool passes(const Bounds& box, Vec3 origin, Vec3 way) {
    // Narrows the stretch of t that lies between both planes of each axis. With x from 2 to 4,
    // origin 0 and way 8, that is 0.25 to 0.5. A segment that starts inside passes too.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to the planes would divide by zero, so it only has to start between
        // them.
        if (way[axis] == 0) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return false;
            continue;
        }
        const float atMin = (box.min[axis] - origin[axis]) / way[axis],
                    atMax = (box.max[axis] - origin[axis]) / way[axis];
        enter = std::max(enter, std::min(atMin, atMax));
        leave = std::min(leave, std::max(atMin, atMax));
        if (enter > leave) return false;
    }
    return true;
}

/// The same for a triangle, met from either side.
bool passes(Vec3 a, Vec3 b, Vec3 c, Vec3 origin, Vec3 way) {
    const Vec3 ab = b - a, ac = c - a, p = glm::cross(way, ac);
    const float det = glm::dot(ab, p);
    if (std::abs(det) < 1e-12f) return false;
    const Vec3 t = origin - a, q = glm::cross(t, ab);
    // Dividing by the signed determinant makes both sides count alike. Here u and v place the hit
    // within the triangle, and `along` is its share of the way.
    const float u = glm::dot(t, p) / det, v = glm::dot(way, q) / det, along = glm::dot(ac, q) / det;
    return u >= 0 && v >= 0 && u + v <= 1 && along >= 0 && along <= 1;
}

}  // namespace

void MeshRenderer::setColor(Color color) {
    color_ = color;
    changed();
}

Bounds MeshRenderer::bounds() const {
    if (boundsStale_) {
        bounds_ = (mesh_ ? mesh_->bounds() : Bounds{}).transformed(object().worldMatrix());
        boundsStale_ = false;
    }
    return bounds_;
}

bool MeshRenderer::crosses(Vec3 from, Vec3 to) const {
    if (!mesh_ || !passes(bounds(), from, to - from)) return false;
    // Moving the two ends into the mesh's space is cheaper than moving every vertex out, and a
    // share of the way stays the same there, so 0 to 1 still spans the segment.
    const Mat4 toLocal = glm::inverse(object().worldMatrix());
    const Vec3 origin(toLocal * Vec4(from, 1));
    const Vec3 way = Vec3(toLocal * Vec4(to, 1)) - origin;
    for (const Mesh::Part& part : mesh_->parts()) {
        if (part.kind == Mesh::Kind::Translucent || !passes(part.bounds, origin, way)) continue;
        const auto corner = [&](std::size_t i) { return part.vertices[part.indices[i]].position; };
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            if (passes(corner(i), corner(i + 1), corner(i + 2), origin, way)) return true;
        }
    }
    return false;
}

int MeshRenderer::framesUnchanged() const { return Time::frameCount() - changedInFrame_; }

void MeshRenderer::fields(Fields& f) {
    f("shapes", mesh_);
    ENGINE_FIELDS(f, color_, materials_);
}

void MeshRenderer::enabled() {
    Listed::enabled();
    changed();
}

void MeshRenderer::changed() {
    // One counter serves all renderers, so no two share a revision; 0 is left to those that have
    // not changed yet.
    static std::uint64_t lastRevision = 0;
    revision_ = ++lastRevision;
    changedInFrame_ = Time::frameCount();
    boundsStale_ = true;
}

std::optional<Bounds> drawnBounds(Object& object) {
    std::optional<Bounds> drawn;
    for (const Ref<MeshRenderer> part : object.getAllInChildren<MeshRenderer>()) {
        if (!part->isEnabled()) continue;
        if (drawn)
            drawn->include(part->bounds());
        else
            drawn = part->bounds();
    }
    return drawn;
}

}  // namespace engine
