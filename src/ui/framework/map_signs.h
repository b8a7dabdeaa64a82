#pragma once

#include "core/config/rows.h"
#include "engine/runtime/object.h"

namespace game {

/// Draws the signs that a map's picture always shows, as children of `picture`: a map's picture whose middle is the
/// map's centre, as high as the map's `height`. Signs drawn on the picture before are replaced.
/// - "savepoint_" and the object's id: every place where the game can be saved.
/// - "exit_" and the gate's id: every way off the map, an arrow toward the edge that it leaves by, named after the map
///   that it leads to (its child "txt_name").
void drawMapSigns(engine::Object& picture, const MapInfo& map);

}  // namespace game
