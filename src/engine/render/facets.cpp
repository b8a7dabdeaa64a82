/*
 * Hashes a seed and a point into three repeatable numbers, one coordinate per round, then cuts 16
 * bits for each.
 */
#include "engine/render/facets.h"

namespace engine {

Vec3 noiseAt(Vec3 point, int seed) {
    std::uint64_t bits = static_cast<std::uint32_t>(seed);
    for (int axis = 0; axis < 3; ++axis) {
        // Without the 1, seed 0 at the origin would stay 0 through all rounds.
        bits = (bits + static_cast<std::uint32_t>(roundToInt(point[axis] * 1000)) + 1) * 0x9e3779b97f4a7c15u;
        bits = (bits ^ bits >> 29) * 0xbf58476d1ce4e5b9u;
        bits ^= bits >> 32;
    }
    return Vec3(bits & 0xffff, bits >> 16 & 0xffff, bits >> 32 & 0xffff) * (2.0f / 0xffff) - 1.0f;
}

}  // namespace engine
