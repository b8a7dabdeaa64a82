#pragma once

#include <limits>

#include "engine/base/math.h"

namespace engine {

/// A box along the axes. It starts empty: `min` above `max`.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool isEmpty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }

    /// One of the eight corners, by the bits of `index`: x, y, z.
    Vec3 corner(int index) const {
        return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    }
    void include(Vec3 point) { include(Bounds{point, point}); }
    void include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    /// The box around this one after a transformation.
    Bounds transformed(const Mat4& matrix) const {
        if (isEmpty()) return {};
        const Vec3 middle(matrix * Vec4(center(), 1));
        Vec3 reach;
        for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * extents()[axis];
        return {middle - reach, middle + reach};
    }
};

}  // namespace engine
