#pragma once

#include <cmath>
#include <optional>

#include "engine/base/bounds.h"

namespace engine {

/// A piece of space: a box, or else everything within `radius` of a segment along its own y axis,
/// which makes a capsule, a sphere or a point.
struct Volume {
    Vec3 center;
    glm::mat3 axes{1};
    Vec3 half;  ///< of the box or the segment
    float radius = 0;
    bool isBox = false;

    static Volume box(Vec3 center, Vec3 halfSize, Quat rotation = {});
    static Volume sphere(Vec3 center, float radius);
    /// `height` includes the two caps.
    static Volume capsule(Vec3 center, float radius, float height, Quat rotation = {});

    Bounds bounds() const;
    bool isFinite() const;
};

inline Bounds grown(const Bounds& bounds, Vec3 margin) { return {bounds.min - margin, bounds.max + margin}; }
/// The box around all the places that `bounds` passes.
inline Bounds swept(const Bounds& bounds, Vec3 motion) {
    return {bounds.min + glm::min(motion, Vec3{}), bounds.max + glm::max(motion, Vec3{})};
}
inline bool overlap(const Bounds& a, const Bounds& b) {
    return (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.z <= b.max.z) & (a.max.z >= b.min.z) &
           (a.min.y <= b.max.y) & (a.max.y >= b.min.y);
}
inline bool isFinite(Vec3 v) { return std::isfinite(v.x + v.y + v.z); }

/// How one volume lies to another.
struct Separation {
    float gap;    ///< negative when they overlap
    Vec3 normal;  ///< away from the other volume
    Vec3 point;   ///< on the other volume
};

/// Where a moving volume first meets another.
struct Impact {
    float distance;
    Vec3 normal;  ///< away from the other volume
    Vec3 point;   ///< on the other volume
};

/// At most one of the two may be a box.
Separation separation(const Volume& volume, const Volume& other);
bool overlap(const Volume& volume, const Volume& other);

/// Moves `volume` along a direction of length 1 until it is `clearance` from `other`. A volume that is
/// that near already meets it at once, unless it moves along or away. At most one of the two may be a box.
std::optional<Impact> approach(Volume volume, Vec3 direction, float distance, const Volume& other, float clearance);
/// The same until they touch, for any two volumes. Volumes that overlap at the start meet at distance 0.
std::optional<Impact> sweep(const Volume& volume, Vec3 direction, float distance, const Volume& other);
/// A ray that starts inside the volume does not meet it.
std::optional<Impact> intersect(const Ray& ray, float distance, const Volume& volume);

}  // namespace engine
