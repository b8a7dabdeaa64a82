#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "pack/value.h"

namespace pack {

/// Reads `[[x, z], …]`. Throws `ContentError` for anything else, or for fewer than two points.
std::vector<glm::dvec2> pointsOf(const Value& value);

/// A piece of ground, written as docs/content.md describes under "Copies".
class Area {
public:
    /// Everything within `radius` of the line through the points, which may be only one; without a radius, the
    /// inside of their polygon.
    Area(std::vector<glm::dvec2> points, std::optional<double> radius);

    static Area of(const Value& value);
    /// One area, or lists of them nested to any depth, so that a shared list and a few more can be given together.
    static std::vector<Area> allOf(const Value& value);

    /// The corners of the rectangle around it.
    glm::dvec2 low() const { return low_; }
    glm::dvec2 high() const { return high_; }
    bool contains(glm::dvec2 point) const;

private:
    bool isNearLine(glm::dvec2 point) const;
    bool isInPolygon(glm::dvec2 point) const;

    std::vector<glm::dvec2> points_;
    std::optional<double> radius_;
    glm::dvec2 low_, high_;
};

}  // namespace pack
