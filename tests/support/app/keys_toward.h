#pragma once

#include "engine/base/math.h"

namespace test {

/// The keys held for a way on the ground: of the four and their diagonals, the nearest to it under the camera.
engine::Vec2 keysToward(engine::Vec3 way);

class Playtest;

/// Walks a way on the ground for a while, by the nearest keys or by the stick held along it.
void walkToward(Playtest& game, engine::Vec3 way, float seconds, bool byKeys);

}  // namespace test
