#pragma once

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/base/text.h"

namespace test {

/// The number in an environment variable, or `usual` when that is unset.
inline int numberFromEnvironment(const char* name, int usual) {
    const char* text = std::getenv(name);
    if (!text) return usual;
    if (const auto number = engine::parseInt(text)) return *number;
    throw std::runtime_error(std::string(name) + " is not a number");
}

/// A test's own chance, apart from the game's. The same seed gives the same throws with any standard library.
class Dice {
public:
    explicit Dice(int seed) : engine_(seed) {}

    /// Both bounds included.
    int between(int from, int to) { return from + static_cast<int>(engine_() % (to - from + 1)); }
    float between(float from, float to) { return from + (to - from) * static_cast<float>(between(0, 9999)) / 9999; }
    bool oneIn(int count) { return between(1, count) == 1; }
    /// Of a range that is not empty.
    auto pick(const auto& range) { return *std::next(range.begin(), between(0, static_cast<int>(range.size()) - 1)); }

private:
    std::mt19937 engine_;
};

}  // namespace test
