/*
 * Turns a disc, ground, polygon or ribbon into facets. The shape first becomes one clockwise
 * outline, which is then split into convex pieces; a piece is added whole, or cut along a lattice
 * when the shade varies or there are patches. A height other than 0 also adds an underside at y 0
 * and a wall for each side of the outline. The clockwise order matters throughout, because ear
 * clipping, cell clipping and the facing of the facets all build on it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/bounds.h"
#include "engine/render/facets.h"

namespace engine {

namespace {

constexpr float MostCells = 250000;
constexpr float LatticeJitter = 0.24f;  // below a quarter of a cell, no triangle can turn over

/// Points (x, z), clockwise seen from above.
using Outline = std::vector<Vec2>;

/// Positive when `point` is to the right of the line from `from` to `to`, which is inside a clockwise outline.
float sideOf(Vec2 point, Vec2 from, Vec2 to) {
    // The cross product, twice the signed area of the triangle. From (0, 0) to (0, 1), the point
    // (1, 0) gives 1 and (-1, 0) gives -1.
    return (to.y - from.y) * (point.x - from.x) - (to.x - from.x) * (point.y - from.y);
}

Vec3 raised(Vec2 point, float y) { return {point.x, y, point.y}; }

Outline clockwise(Outline points) {
    float area = 0;
    for (std::size_t index = 2; index < points.size(); ++index) {
        // Adds up a fan of signed triangles from the first point. The sum has the right sign for a
        // hollow outline too, where single triangles may count negative.
        area += sideOf(points[index], points[0], points[index - 1]);
    }
    if (area < 0) std::ranges::reverse(points);
    return points;
}

Outline discOutline(const Shape& shape) {
    const int sides = shape.sides.value_or(12);
    Outline outline;
    for (int index = 0; index < sides; ++index) {
        const float angle = (index + 0.5f) * 2 * std::numbers::pi_v<float> / sides;
        // The disc field holds diameters, hence the radius of 0.5. Roughness moves each corner in
        // or out along its own angle, so the corners keep their order.
        const float radius = 0.5f + shape.rough.value_or(0) * noiseAt(Vec3(index), shape.seed).x;
        outline.push_back(Vec2(std::sin(angle), std::cos(angle)) * *shape.disc * radius);
    }
    return cutCorners(std::move(outline), shape.smooth, true);
}

/// Out along the left edge and back along the right one.
Outline ribbonOutline(const Shape& shape) {
    const Outline path = cutCorners(shape.ribbon, shape.smooth, false);
    const std::size_t last = path.size() - 1;
    Outline outline(2 * path.size());
    for (std::size_t index = 0; index <= last; ++index) {
        // At either end the missing neighbour is replaced by the point itself, so that difference
        // is zero and the other one gives the heading.
        const Vec2 in = normalized(path[index] - path[index == 0 ? 0 : index - 1]);
        const Vec2 out = normalized(path[std::min(index + 1, last)] - path[index]);
        const Vec2 heading = normalized(in + out);
        // The heading halves the bend, so the edge must widen by one over the cosine of half the
        // angle to keep the band's width. A right-angled bend gives 1 / 0.707, about 1.41; the
        // floor of 0.5 stops a sharp one at 2.
        const float mitre = 1 / std::max({glm::dot(heading, in), glm::dot(heading, out), 0.5f});
        // With three points and a taper of 0.5, the shares are 1, 0.75 and 0.5.
        const float width = shape.width * mitre * mix(1.0f, shape.taper.x, static_cast<float>(index) / last);
        const Vec2 left = Vec2(-heading.y, heading.x) * width;
        const Vec3 fray = noiseAt(raised(path[index], 0), shape.seed) * shape.rough.value_or(0);
        outline[index] = path[index] + left * (0.5f + fray.x);
        // Filling from the far end puts the two edges of a path point at index and size - 1 -
        // index, which ribbonTriangles relies on.
        outline[outline.size() - 1 - index] = path[index] - left * (0.5f + fray.y);
    }
    return outline;
}

Outline outlineOf(const Shape& shape) {
    if (shape.disc) return discOutline(shape);
    if (!shape.ribbon.empty()) return ribbonOutline(shape);
    // Only a polygon comes with a winding of the content's choosing; the other outlines are laid
    // out clockwise.
    if (!shape.ground) return clockwise(cutCorners(shape.polygon, shape.smooth, true));
    const Vec2 half = *shape.ground * 0.5f;
    return {half, {half.x, -half.y}, -half, {-half.x, half.y}};
}

// Closes in from both ends of the outline, taking one quad between neighbouring path points at a
// time. Six points give the triangles 0 1 4, 0 4 5, 1 2 3 and 1 3 4. Each is turned clockwise by
// itself, as a tight bend can fold a quad over.
std::vector<Outline> ribbonTriangles(const Outline& outline) {
    std::vector<Outline> triangles;
    for (std::size_t left = 0, right = outline.size() - 1; left + 1 < right; ++left, --right) {
        triangles.push_back(clockwise({outline[left], outline[left + 1], outline[right - 1]}));
        triangles.push_back(clockwise({outline[left], outline[right - 1], outline[right]}));
    }
    return triangles;
}

/// Clips one ear after another. What is left of an outline that crosses itself is dropped.
std::vector<Outline> polygonTriangles(Outline rest) {
    std::vector<Outline> triangles;
    // The failures count corners refused in a row, so the loop ends once a whole round has yielded
    // no ear. After a cut the index moves past the next corner, which spreads the ears round the
    // outline.
    for (std::size_t index = 0, failures = 0; rest.size() >= 3 && failures < rest.size(); ++index) {
        index %= rest.size();
        const Vec2 a = rest[(index + rest.size() - 1) % rest.size()], b = rest[index];
        const Vec2 c = rest[(index + 1) % rest.size()];
        auto isInside = [&](Vec2 p) {
            // Points are compared by value, so a repeated point equal to a corner of the ear does
            // not block it.
            return p != a && p != b && p != c && sideOf(p, a, b) >= 0 && sideOf(p, b, c) >= 0 && sideOf(p, c, a) >= 0;
        };
        // Below 0 the corner bends inwards, so a triangle there would lie outside the outline.
        if (sideOf(c, a, b) < 0 || std::ranges::any_of(rest, isInside)) {
            ++failures;
            continue;
        }
        triangles.push_back({a, b, c});
        rest.erase(rest.begin() + index);
        failures = 0;
    }
    return triangles;
}

// Sutherland-Hodgman clipping: each edge of the clockwise convex outline in turn cuts away what
// lies to its left. Empty when the two do not overlap.
Outline clipped(Outline subject, const Outline& convex) {
    Outline kept;
    for (std::size_t edge = 0; edge < convex.size() && !subject.empty(); ++edge) {
        const Vec2 from = convex[edge], to = convex[(edge + 1) % convex.size()];
        kept.clear();
        for (std::size_t index = 0; index < subject.size(); ++index) {
            const Vec2 point = subject[index], next = subject[(index + 1) % subject.size()];
            const float here = sideOf(point, from, to), there = sideOf(next, from, to);
            if (here >= 0) kept.push_back(point);
            // The side values measure distance from the edge, so 3 here and -1 there put the
            // crossing three quarters of the way along. A point exactly on the edge gives 0 and is
            // not added twice.
            if (here * there < 0) kept.push_back(mix(point, next, here / (here - there)));
        }
        subject.swap(kept);
    }
    return subject;
}

void addLevel(std::vector<Facet>& facets, const Outline& outline, Vec2 key, float height) {
    // Clipping leaves nothing, or a mere point or line, of many cells at the rim.
    if (outline.size() < 3) return;
    Facet& facet = facets.emplace_back(Facet{{}, raised(key, 0)});
    for (Vec2 point : outline) facet.corners.push_back(raised(point, height));
}

/// Cuts a convex piece along an uneven lattice of triangles, each of which gets a shade of its own.
void addCells(std::vector<Facet>& facets, const Outline& piece, const Shape& shape) {
    Bounds cells;
    for (Vec2 point : piece) cells.include(raised(point / shape.cell, 0));
    const Vec3 reach = glm::max(glm::abs(cells.min), glm::abs(cells.max));
    // A piece 30 by 40 with cells of 2 counts 16 * 21 = 336. The reach limits the distance from
    // the origin as well, since even a small piece far out would have lattice numbers too large to
    // handle. The test is negated so that NaN is refused too.
    if (!((cells.size().x + 1) * (cells.size().z + 1) < MostCells && reach.x + reach.z < MostCells)) {
        throw ReadError("the shape has too many cells: make cell larger");
    }
    // A knot depends only on its lattice numbers, the seed and the cell size, so neighbouring
    // cells and pieces meet at the same points without gaps.
    auto knot = [&](int x, int z) {
        return (Vec2(x, z) + Vec2(noiseAt(Vec3(x, 0, z), shape.seed)) * LatticeJitter) * shape.cell;
    };
    // Starts early because a knot may be pushed into the piece. With a lower bound of 1.1, knot 1
    // can move to 1.24, so the cells from floor(0.86) = 0 are needed to cover the gap.
    for (int z = floorToInt(cells.min.z - LatticeJitter); z <= cells.max.z + LatticeJitter; ++z) {
        for (int x = floorToInt(cells.min.x - LatticeJitter); x <= cells.max.x + LatticeJitter; ++x) {
            Outline quad{knot(x, z), knot(x, z + 1), knot(x + 1, z + 1), knot(x + 1, z)};
            // Turning the corners by one makes the quad split along its other diagonal.
            if (noiseAt(Vec3(x, 0, z), shape.seed).z > 0) std::rotate(quad.begin(), quad.begin() + 1, quad.end());
            for (const Outline& cell : {Outline{quad[0], quad[1], quad[2]}, Outline{quad[0], quad[2], quad[3]}}) {
                // The key is the centre of the whole triangle, not of the clipped part, so a cell
                // shared by two pieces has the same key in both.
                addLevel(facets, clipped(cell, piece), (cell[0] + cell[1] + cell[2]) / 3.0f, shape.height);
            }
        }
    }
}

}  // namespace

std::vector<Facet> sheetFacets(const Shape& shape) {
    const Outline outline = outlineOf(shape);
    // The ground is already convex. A rough disc may not be, so it goes through ear clipping like
    // a polygon.
    const std::vector<Outline> pieces = shape.ground           ? std::vector<Outline>(1, outline)
                                        : shape.ribbon.empty() ? polygonTriangles(outline)
                                                               : ribbonTriangles(outline);
    std::vector<Facet> facets;
    for (const Outline& piece : pieces) {
        if (shape.variation() != 0 || shape.patches) {
            addCells(facets, piece, shape);
        } else {
            // The pieces share one key, so the cuts between them do not set them apart.
            addLevel(facets, piece, {}, shape.height);
        }
        // Reversed so that it faces down.
        if (shape.height != 0) addLevel(facets, {piece.rbegin(), piece.rend()}, {}, 0);
    }
    for (std::size_t index = 0; shape.height != 0 && index < outline.size(); ++index) {
        const Vec2 from = outline[index], to = outline[(index + 1) % outline.size()];
        facets.push_back(
            {{raised(from, 0), raised(to, 0), raised(to, shape.height), raised(from, shape.height)}, raised(from, 0)});
    }
    return facets;
}

}  // namespace engine
