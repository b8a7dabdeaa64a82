#pragma once

#include <optional>

#include "engine/runtime/object.h"
#include "engine/ui/rect.h"

namespace test {

/// How far the drawn object reaches from `centre` toward `way`: where level lines that come at it from there, at the
/// heights of a man, first meet its triangles.
float drawnReach(const engine::Object& thing, engine::Vec3 centre, engine::Vec3 way);

/// Where the ray from `from` along `way` first (or, with `last`, last) meets the drawn object's triangles, as a
/// distance along it; none where it misses.
std::optional<float> drawnAlong(const engine::Object& thing, engine::Vec3 from, engine::Vec3 way, bool last = false);

/// Where the main camera draws the sprite of `sprite`, in screen pixels; empty while it draws none, or nothing that can
/// be seen.
engine::Area drawnSprite(const engine::Object& sprite);

/// Whether the main camera draws the middle of a figure that stands there, 0.9 m above `feet`, within the screen.
bool showsFigureAt(engine::Vec3 feet);

}  // namespace test
