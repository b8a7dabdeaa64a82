/*
 * Builds the solid kinds as a stack of rings from the underside to the top, then bends the stack
 * and joins it into facets. Kinds differ only in how their rings are made; deform and solidFacets
 * treat the stack alike, apart from some rules for rods. Rings must have equal numbers of points
 * and come lowest first, since points are joined by index and deform takes the first ring as the
 * underside. Points may coincide, as at the tip of a cone, because addFace drops the repeats.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/bounds.h"
#include "engine/render/facets.h"

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float RockRoughness = 0.1f;

/// A cross-section, clockwise seen from above. A solid is a stack of rings with the same number of points.
using Ring = std::vector<Vec3>;
using Rings = std::vector<Ring>;

/// Starts half a side round, so that a flat side faces forward.
Ring roundRing(Vec2 diameters, float y, int sides) {
    Ring ring;
    for (int index = 0; index < sides; ++index) {
        // With four sides the first corner is at 45 degrees and the last at 315, so the side
        // between them faces along z.
        const float angle = (index + 0.5f) * 2 * Pi / sides;
        ring.emplace_back(std::sin(angle) * diameters.x / 2, y, std::cos(angle) * diameters.y / 2);
    }
    return ring;
}

// Two points for each corner, cut apart along both sides. With half (1, 1) and cut 0.25 the first
// corner becomes (0.75, 1) and (1, 0.75); with cut 0 the two coincide, which keeps the count at
// eight for joining to a cut ring.
Ring squareRing(Vec2 half, float y, float cut = 0) {
    const float x = half.x, z = half.y;
    return {{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
            {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
}

Vec2 plan(Vec3 size) { return {size.x, size.z}; }

Rings boxRings(Vec3 size, float bevel) {
    const Vec3 half = size * 0.5f;
    // A bevel past the smallest half would make opposite cuts cross. Size (4, 1, 2) with bevel 0.8
    // is held to 0.5, where the two middle rings meet at y 0.
    const float cut = std::min({bevel, half.x, half.y, half.z});
    if (!(cut > 0)) return {squareRing(plan(half), -half.y), squareRing(plan(half), half.y)};
    // The end rings are drawn in by the cut and keep square corners; the middle ones have the full
    // width and cut corners. The slopes between them are the bevels.
    return {squareRing(plan(half) - cut, -half.y), squareRing(plan(half), cut - half.y, cut),
            squareRing(plan(half), half.y - cut, cut), squareRing(plan(half) - cut, half.y)};
}

/// A box whose top has shrunk to an edge along x or z.
Rings ridgeRings(Vec3 size, Vec2 keptShare, float ridgeZ) {
    Rings rings = boxRings(size, 0);
    // A share of 0 folds the top onto a line. The wedge folds z and moves the line to the edge of
    // the box, which leaves one upright face; the prism folds x about the middle.
    for (Vec3& point : rings.back()) point = {point.x * keptShare.x, point.y, point.z * keptShare.y + ridgeZ};
    return rings;
}

/// From the latitude whose sine is `lowest` up to the pole, stretched to fill `size`.
Rings ballRings(Vec3 size, int sides, float lowest) {
    const float from = std::asin(lowest);
    // Makes a band about as tall as a side is wide. With 8 sides a sphere gets round(4.6) = 5
    // bands and a dome round(2.35) = 2.
    const int bands = std::max(2, roundToInt((sides + 1) * (Pi / 2 - from) / (2 * Pi) + 0.1f));
    Rings rings;
    for (int band = 0; band <= bands; ++band) {
        const float latitude = mix(from, Pi / 2, static_cast<float>(band) / bands);
        // Runs from 0 at the lowest latitude to 1 at the pole, so a dome fills the whole height as
        // a sphere does. At 30 degrees a dome is at 0.5, half way up.
        const float share = (std::sin(latitude) - lowest) / (1 - lowest);
        // Rounding can make the cosine at the pole slightly negative, which would turn the last
        // ring inside out.
        rings.push_back(roundRing(plan(size) * std::max(std::cos(latitude), 0.0f), (share - 0.5f) * size.y, sides));
    }
    return rings;
}

Rings rockRings(Vec3 size, int sides) {
    Rings rings;
    // Shares of the width and of the height from the middle. The rock is widest a fifth of its
    // height below the middle and closes to a point at the top.
    for (auto [girth, level] : {std::pair{0.7f, -0.5f}, {1.0f, -0.2f}, {0.88f, 0.18f}, {0.45f, 0.45f}, {0.0f, 0.5f}}) {
        rings.push_back(roundRing(plan(size) * girth, level * size.y, sides));
    }
    return rings;
}

Rings latheRings(std::vector<Vec2> profile, int sides) {
    // Rings have to run upwards, so a profile given from the top down is turned round. Its x is a
    // diameter, its y a height.
    if (profile.front().y > profile.back().y) std::ranges::reverse(profile);
    Rings rings;
    for (Vec2 level : profile) rings.push_back(roundRing(Vec2(level.x), level.y, sides));
    return rings;
}

Rings rodRings(const Shape& shape) {
    const std::vector<Vec3>& path = shape.rod;
    const std::size_t last = path.size() - 1;
    Rings rings;
    Vec3 reference = Right;
    for (std::size_t index = 0; index <= last; ++index) {
        const Vec3 heading = normalized(normalized(path[index] - path[index == 0 ? 0 : index - 1]) +
                                        normalized(path[std::min(index + 1, last)] - path[index]));
        // Carrying the side over from ring to ring keeps the tube from twisting.
        Vec3 ahead = normalized(glm::cross(reference, heading));
        // A heading along the reference gives a zero cross product, so Up steps in to find a side.
        if (ahead == Vec3(0)) ahead = normalized(glm::cross(Up, heading));
        reference = glm::cross(heading, ahead);
        const float width = shape.width * mix(1.0f, shape.taper.x, static_cast<float>(index) / last);
        Ring ring = roundRing(Vec2(width), 0, shape.sides.value_or(5));
        // Lays the flat ring across the path, its x along the reference and its z along ahead.
        for (Vec3& point : ring) point = path[index] + reference * point.x + ahead * point.z;
        rings.push_back(std::move(ring));
    }
    return rings;
}

Rings plainRings(const Shape& shape) {
    const int sides = shape.sides.value_or(shape.rock ? 6 : 8);
    auto column = [&](Vec3 size, float top) -> Rings {
        return {roundRing(plan(size), -size.y / 2, sides), roundRing(plan(size) * top, size.y / 2, sides)};
    };
    if (shape.box) return boxRings(*shape.box, shape.bevel);
    if (shape.wedge) return ridgeRings(*shape.wedge, {1, 0}, shape.wedge->z / 2);
    if (shape.prism) return ridgeRings(*shape.prism, {0, 1}, 0);
    if (shape.cylinder) return column(*shape.cylinder, 1);
    if (shape.cone) return column(*shape.cone, 0);
    if (shape.sphere) return ballRings(*shape.sphere, sides, -1);
    if (shape.dome) return ballRings(*shape.dome, sides, 0);
    if (shape.rock) return rockRings(*shape.rock, sides);
    // Whatever matched nothing above is taken for a lathe or a rod, which relies on exactly one
    // kind being set.
    return shape.lathe.empty() ? rodRings(shape) : latheRings(shape.lathe, sides);
}

void deform(Rings& rings, const Shape& shape, float roughness) {
    // Measured before any point moves, so that rise refers to the plain shape for all the rings.
    Bounds bounds;
    for (const Ring& ring : rings) {
        for (Vec3 point : ring) bounds.include(point);
    }
    const bool isRod = !shape.rod.empty();
    const Vec3 size = isRod ? Vec3(shape.width) : bounds.size();
    for (Ring& ring : rings) {
        for (Vec3& point : ring) {
            // From 0 at the underside to 1 at the top. Half way up, a taper of 0.5 and a lean of 1
            // take x from 1 to 1 * 0.75 + 0.5 = 1.25. A rod stays at 0, since rodRings has tapered
            // it along its length.
            const float rise = isRod ? 0 : clamp01((point.y - bounds.min.y) / size.y);
            const Vec2 moved = plan(point) * mix(Vec2(1), shape.taper, rise) + shape.lean * rise;
            point = {moved.x, point.y, moved.y};
            if (roughness == 0) continue;
            // The underside stays level, so that the shape still stands on the ground.
            const Vec3 freedom(1, &ring == &rings.front() ? 0 : 1, 1);
            // The noise is read at the point itself, so points of a ring that coincide move
            // together and addFace can still merge them.
            point += noiseAt(point, shape.seed) * size * freedom * roughness;
        }
    }
}

void addFace(std::vector<Facet>& facets, std::vector<Vec3> corners, bool bent) {
    auto same = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-5f; };
    corners.erase(std::unique(corners.begin(), corners.end(), same), corners.end());
    // The face is a closed loop, so its last corner can repeat the first, which unique does not
    // compare.
    if (corners.size() > 1 && same(corners.front(), corners.back())) corners.pop_back();
    if (corners.size() < 3) return;
    // Roughness moves corners out of a common plane, so the face becomes a fan: four corners give
    // 0 1 2 and 0 2 3.
    if (bent && corners.size() > 3) {
        for (std::size_t index = 2; index < corners.size(); ++index) {
            addFace(facets, {corners[0], corners[index - 1], corners[index]}, false);
        }
        return;
    }
    // Worked out before the corners are moved into the facet.
    const Vec3 key = corners[0] + corners[1] + corners[2];
    facets.push_back({std::move(corners), key});
}

}  // namespace

std::vector<Facet> solidFacets(const Shape& shape) {
    const float roughness = shape.rough.value_or(shape.rock ? RockRoughness : 0);
    Rings rings = plainRings(shape);
    deform(rings, shape, roughness);

    std::vector<Facet> facets;
    const bool bent = roughness != 0;
    for (std::size_t level = 1; level < rings.size(); ++level) {
        const Ring &below = rings[level - 1], &above = rings[level];
        for (std::size_t index = 0; index < below.size(); ++index) {
            const std::size_t next = (index + 1) % below.size();
            // Where a ring has shrunk to a point two of the corners merge, and the quad becomes a
            // triangle.
            addFace(facets, {below[index], below[next], above[next], above[index]}, bent);
        }
    }
    addFace(facets, rings.back(), bent);
    // Reversed so that it faces away from the solid, opposite to the top.
    addFace(facets, {rings.front().rbegin(), rings.front().rend()}, false);
    return facets;
}

}  // namespace engine
