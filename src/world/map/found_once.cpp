#include "world/map/found_once.h"

#include "core/state/game_data.h"
#include "world/map/operation_icon_control.h"

namespace game {

ENGINE_COMPONENT(FoundOnce);

void FoundOnce::look(OperationIconControl* point) {
    if (!point) return;
    // No record yet: the box has never been looked into, and holds what it was given.
    const auto record = GameData::inst().getOPIconData(point->id, false);
    // Destroyed rather than hidden, so that the player's reach lets go of it too.
    if (record && record->items().empty()) destroy(object().parent());
}

}  // namespace game
