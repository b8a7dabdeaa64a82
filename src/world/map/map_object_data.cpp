/*
 * Lists the fields through which an object's template can describe itself to tools.
 */
#include "world/map/map_object_data.h"

#include "engine/assets/template.h"

namespace game {

ENGINE_COMPONENT(MapObjectData);
ENGINE_COMPONENT(IMapGridActive);

void MapObjectData::fields(Fields& f) { ENGINE_FIELDS(f, id, dataType, pos, dir, state, go); }

}  // namespace game
