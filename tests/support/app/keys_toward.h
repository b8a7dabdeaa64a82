#pragma once

#include "engine/base/math.h"

namespace test {

/// The keys held for a way on the ground: of the four and their diagonals, the nearest to it under the camera.
engine::Vec2 keysToward(engine::Vec3 way);

}  // namespace test
