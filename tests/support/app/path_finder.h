#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/character_controller.h"

namespace test {

/// Where a walk may end: anywhere that `contains`, which lies around `centre`.
struct Destination {
    engine::Vec3 centre;
    std::function<bool(engine::Vec3)> contains;
};

/// The ground on which the character could stand at that place, no more than a step above or a short drop below it.
std::optional<engine::Vec3> footing(const engine::CharacterController& walker, engine::Vec3 place);

/// Closely spaced points that lead the character from where it stands to the destination, among the colliders
/// as they are now; doors count as open. Empty when there is no way.
std::vector<engine::Vec3> findPath(const engine::CharacterController& walker, const Destination& destination);

}  // namespace test
