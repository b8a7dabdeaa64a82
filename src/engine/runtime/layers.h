#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

/// A set of layers: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};

/// Layers sort objects for physics queries and cameras. Layer 0 is "Default"; any other name gets the next
/// free number when it is first used, so numbers must never be stored. Names are case-sensitive.
struct Layers {
    /// Throws when all 32 numbers are taken.
    static int number(std::string_view name);
    static LayerMask mask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask bit(int layer) { return LayerMask{1} << (layer & 31); }
};

}  // namespace engine
