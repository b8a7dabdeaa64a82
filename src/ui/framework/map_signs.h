#pragma once

#include <span>
#include <vector>

#include "core/config/rows.h"
#include "engine/runtime/object.h"

namespace game {

/// Draws the signs that a map's picture always shows, as children of `picture`: a map's picture whose middle is the
/// map's centre, as high as the map's `height`. Signs drawn on the picture before are replaced.
/// - "savepoint_" and the object's id: every place where the game can be saved.
/// - "waterpoint_" and the first object's id: every well and water butt, and every lake or river drunk from along its
///   shore, once at the middle of the stretches whose reaches meet.
/// - "exit_" and the gate's id: every way off the map, an arrow toward the edge that it leaves by, named after the map
///   that it leads to.
/// - "motorbike_" and the bike's id: every motorbike that stands on the map, as `placeMotorbikeSigns` places them.
/// The names ("exitname_" and the gate's id, each with its "txt_name") lie on a layer of their own, "exit_names", made
/// the last sibling of the picture, so that they are drawn over whatever marks the player on it.
void drawMapSigns(engine::Object& picture, const MapInfo& map);

/// Where a motorbike stands: the map that it is on, 0 while it is ridden, and the point.
struct MotorbikeStand {
    int id = 0, map = 0;
    engine::Vec3 at;
    bool operator==(const MotorbikeStand&) const = default;
};

/// The ids of the motorbikes' rows of the map objects, in table order.
std::vector<int> motorbikeIds();

/// Where each of those motorbikes stands now: from its record once it has been ridden, else where its row places it.
std::vector<MotorbikeStand> motorbikeStands(std::span<const int> ids);

/// Shows the sign of each motorbike where it stands on the picture's map, and hides that of one ridden or left on
/// another map: a bike is found where it was last got off, which may be days and maps ago.
void placeMotorbikeSigns(engine::Object& picture, const MapInfo& map, std::span<const MotorbikeStand> stands);

/// The layer of the exits' names of a picture that `drawMapSigns` drew on, or none.
engine::Ref<engine::Object> exitNames(const engine::Object& picture);

/// Lays the layer of the exits' names over the picture again, after the picture moved, and draws it last.
void keepExitNamesOn(engine::Object& picture);

}  // namespace game
