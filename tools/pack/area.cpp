/*
 * Turns a written value into pieces of ground and tells whether a point lies in one. Area::of
 * picks the form and passes points, with or without a radius, to the constructor, which works out
 * the surrounding rectangle. contains tries that rectangle first, then measures the distance to
 * the line or counts polygon crossings, depending on whether radius_ is set.
 */
#include "pack/area.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace pack {

using glm::dvec2;

std::vector<dvec2> pointsOf(const Value& value) {
    std::vector<dvec2> points;
    for (const Value& element : value.elements()) {
        const std::vector<double> n = element.numbers();
        if (n.size() != 2) element.fail("[x, z] is needed here");
        points.emplace_back(n[0], n[1]);
    }
    if (points.size() < 2) value.fail("at least two points are needed here");
    return points;
}

// An empty list throws at points_.at(0). The bounds start from the member, as the parameter has
// been moved from by then, so points_ must stay declared before low_ and high_.
Area::Area(std::vector<dvec2> points, std::optional<double> radius)
    : points_(std::move(points)), radius_(radius), low_(points_.at(0)), high_(low_) {
    for (dvec2 point : points_) {
        low_ = glm::min(low_, point - radius.value_or(0));
        high_ = glm::max(high_, point + radius.value_or(0));
    }
}

Area Area::of(const Value& value) {
    if (value.find("polygon")) {
        value.allowOnly({"polygon"});
        return {pointsOf(value.require("polygon")), std::nullopt};
    }
    if (value.isMap()) {
        value.allowOnly({"line", "radius"});
        return {pointsOf(value.require("line")), value.require("radius").number()};
    }
    const std::vector<double> n = value.numbers();
    if (n.size() == 3) return {{dvec2(n[0], n[1])}, n[2]};
    // Opposite corners become four in order around the rectangle: [0, 0, 4, 2] gives (0, 0), (4,
    // 0), (4, 2), (0, 2).
    if (n.size() == 4) return {{{n[0], n[1]}, {n[2], n[1]}, {n[2], n[3]}, {n[0], n[3]}}, std::nullopt};
    if (n.size() == 5) return {{{n[0], n[1]}, {n[2], n[3]}}, n[4]};
    value.fail("an area is [x, z, radius], [x0, z0, x1, z1] or [x0, z0, x1, z1, half width]");
}

std::vector<Area> Area::allOf(const Value& value) {
    // A list that starts with a scalar is one area, so [[1, 2, 3], [[0, 0, 5, 5]]] yields two.
    if (value.isMap() || (!value.elements().empty() && value.items.front().isScalar())) return {of(value)};
    std::vector<Area> areas;
    for (const Value& element : value.items) std::ranges::move(allOf(element), std::back_inserter(areas));
    return areas;
}

bool Area::contains(dvec2 point) const {
    if (point.x < low_.x || point.x > high_.x || point.y < low_.y || point.y > high_.y) return false;
    return radius_ ? isNearLine(point) : isInPolygon(point);
}

bool Area::isNearLine(dvec2 point) const {
    dvec2 from = points_.front();
    for (dvec2 to : points_) {
        const dvec2 line = to - from;
        // Equal ends occur in the first round and at repeated points; taking 0 there avoids 0 / 0
        // and makes a lone point a disc.
        const double along = from == to ? 0 : std::clamp(glm::dot(point - from, line) / glm::dot(line, line), 0.0, 1.0);
        if (glm::distance(point, from + line * along) <= *radius_) return true;
        from = to;
    }
    return false;
}

bool Area::isInPolygon(dvec2 point) const {
    bool inside = false;
    dvec2 from = points_.back();
    for (dvec2 to : points_) {
        // An edge counts only if its ends differ in being above the point, so a level edge is
        // skipped and the division below has no zero divisor.
        const bool spansPoint = (from.y > point.y) != (to.y > point.y);
        if (spansPoint && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) inside = !inside;
        from = to;
    }
    return inside;
}

}  // namespace pack
