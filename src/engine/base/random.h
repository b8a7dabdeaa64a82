#pragma once

#include <cstdint>

namespace engine {

/// The game's one source of chance; the same seed gives the same draws everywhere. Main thread only.
struct Random {
    static void seed(std::uint64_t seed);
    /// From `from` up to but not including `to`; `from` when `to` is not above it.
    static int range(int from, int to);
    /// Between the two bounds, both included.
    static float range(float from, float to);
    /// 0 to 1, both included.
    static float value();
};

}  // namespace engine
