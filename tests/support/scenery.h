#pragma once

#include <gmock/gmock.h>

#include "engine/physics/character_controller.h"

namespace test {

engine::Ref<engine::BoxCollider> makeBox(std::string name, engine::Vec3 center, engine::Vec3 size,
                                         engine::Vec3 degrees = {});
/// A wide floor whose top is at y = 0.
engine::Ref<engine::BoxCollider> makeFloor();
engine::Ref<engine::CharacterController> makeCharacter(std::string name, engine::Vec3 position);

/// Matches a vector no further than `tolerance` from `expected`.
testing::Matcher<engine::Vec3> isNear(engine::Vec3 expected, float tolerance = 2e-3f);

}  // namespace test
