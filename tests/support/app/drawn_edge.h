#pragma once

#include "engine/runtime/object.h"

namespace test {

/// How far the drawn object reaches from `centre` toward `way`: where level lines that come at it from there, at the
/// heights of a man, first meet its triangles.
float drawnReach(const engine::Object& thing, engine::Vec3 centre, engine::Vec3 way);

}  // namespace test
