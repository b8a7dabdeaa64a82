/*
 * Holds an axis-aligned box as two opposite corners; each operation returns a new box or value and
 * leaves the original as it was.
 */
#pragma once

#include "engine/base/math.h"

namespace engine {

/// A box along the axes.
struct Bounds {
    Vec3 min, max;

    static Bounds around(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    /// Half the size.
    Vec3 extents() const { return size() * 0.5f; }

    /// The smallest box that holds both.
    Bounds merged(const Bounds& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Bounds grown(float margin) const { return {min - margin, max + margin}; }
    Bounds shifted(Vec3 offset) const { return {min + offset, max + offset}; }
    // Boxes that merely touch count as overlapping: one that ends at x = 2 meets one that starts
    // there.
    bool overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.z <= other.max.z && max.z >= other.min.z &&
               min.y <= other.max.y && max.y >= other.min.y;
    }
};

}  // namespace engine
