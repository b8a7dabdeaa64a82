#include "engine/base/random.h"

#include <random>

namespace engine {

namespace {
// The standard fixes this generator's output but not that of its distributions, so those are spelled out.
std::mt19937_64 generator;
}  // namespace

void Random::seed(std::uint64_t seed) { generator.seed(seed); }

int Random::range(int from, int to) {
    if (to <= from) return from;
    const std::uint64_t span = std::int64_t{to} - from;
    return static_cast<int>(from + static_cast<std::int64_t>(generator() % span));
}

float Random::range(float from, float to) { return static_cast<float>(from + (double{to} - from) * value()); }

float Random::value() {
    constexpr std::uint32_t Steps = (1 << 24) - 1;
    return static_cast<float>(generator() & Steps) / Steps;
}

}  // namespace engine
