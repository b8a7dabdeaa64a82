#pragma once

#include "core/config/rows.h"
#include "engine/runtime/object.h"

namespace game {

/// Draws a sign at every place of the map where the game can be saved, as children of `picture`: a map's picture
/// whose middle is the map's centre, as high as the map's `height`. Each is named "savepoint_" and the object's id;
/// signs drawn on the picture before are replaced.
void drawSavePoints(engine::Object& picture, const MapInfo& map);

}  // namespace game
