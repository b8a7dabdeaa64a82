#pragma once

#include <vector>

#include "engine/render/shape.h"

/// The steps from a shape to its faces, for mesh.cpp.
namespace engine {

/// A convex face of one colour. Seen from outside, its corners run clockwise.
struct Facet {
    std::vector<Vec3> corners;
    Vec3 key;  ///< picks its shade: the pieces of one cell of a sheet share it
};

/// A closed body, in the shape's own space.
std::vector<Facet> solidFacets(const Shape& shape);
/// The same for a shape that `isSheet`. Throws `ReadError` when it has too many cells.
std::vector<Facet> sheetFacets(const Shape& shape);

/// -1 to 1 in each part, and always the same for the same point (to a millimetre) and seed.
Vec3 noiseAt(Vec3 point, int seed);

}  // namespace engine
