/*
 * A rectangle given by two corners, with helpers that return a new one rather than change it.
 */
#pragma once

#include "engine/base/math.h"

namespace engine {

/// An upright rectangle.
struct Area {
    Vec2 min, max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2.0f; }
    bool isEmpty() const { return !(min.x < max.x && min.y < max.y); }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Area grown(float by) const { return {min - by, max + by}; }
    Area shifted(Vec2 by) const { return {min + by, max + by}; }
    // Areas that lie apart give `min` above `max`, which `isEmpty` reports: 0 to 1 within 2 to 3
    // becomes 2 to 1.
    Area within(const Area& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
};

}  // namespace engine
