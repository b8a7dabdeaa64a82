#pragma once

#include <optional>

#include "engine/physics/bounds.h"

namespace engine {

/// A volume in the world: a box, or else everything within `radius` of a segment along its own y axis,
/// which makes a capsule, a sphere or a point.
struct Shape {
    Vec3 center;
    glm::mat3 axes{1};
    Vec3 half;  ///< of the box or the segment
    float radius = 0;
    bool isBox = false;

    static Shape box(Vec3 center, Vec3 halfSize, Quat rotation = {});
    static Shape sphere(Vec3 center, float radius);
    /// `height` includes the two caps.
    static Shape capsule(Vec3 center, float radius, float height, Quat rotation = {});

    Bounds bounds() const;
    bool isFinite() const;
};

/// How one shape lies to another.
struct Separation {
    float gap;    ///< negative when they overlap
    Vec3 normal;  ///< away from the other shape
    Vec3 point;   ///< on the other shape
};

/// Where a moving shape first meets another.
struct Impact {
    float distance;
    Vec3 normal;  ///< away from the other shape
    Vec3 point;   ///< on the other shape
};

/// At most one of the two may be a box.
Separation separation(const Shape& shape, const Shape& other);
bool overlap(const Shape& shape, const Shape& other);

/// Moves `shape` along a direction of length 1 until it is `clearance` from `other`. A shape that is
/// that near already meets it at once, unless it moves along or away. At most one of the two may be a box.
std::optional<Impact> approach(Shape shape, Vec3 direction, float distance, const Shape& other, float clearance);
/// The same until they touch, for any two shapes. Shapes that overlap at the start meet at distance 0.
std::optional<Impact> sweep(const Shape& shape, Vec3 direction, float distance, const Shape& other);
/// A ray that starts inside the shape does not meet it.
std::optional<Impact> intersect(const Ray& ray, float distance, const Shape& shape);

}  // namespace engine
