#pragma once

#include <glm/vec3.hpp>

#include "pack/scope.h"

namespace pack {

/// One of the copies that `repeat`, `at`, `each` or `scatter` makes of a node.
struct Stamp {
    Value names;  ///< what the copy sees besides `$i`
    glm::dvec3 offset{0};
    double turn = 0;  ///< degrees about y
    double size = 1;
    bool left = false;  ///< left out, keeping its number

    /// Moves, turns and scales a finished node from the pose that it has.
    void pose(Value& node) const;
};

/// Removes the member that asks for copies from `node` and answers the copies; nothing when it has none.
std::optional<std::vector<Stamp>> takeStamps(Value& node, const Scope& scope);

}  // namespace pack
