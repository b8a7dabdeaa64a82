#include "world/map/found_once.h"

#include "core/state/game_data.h"
#include "world/map/operation_icon_control.h"

namespace game {

ENGINE_COMPONENT(FoundOnce);

namespace {

/// A box is emptied in its panel, which takes some seconds, so twice a second is soon enough.
constexpr float LookEvery = 0.5f;

}  // namespace

void FoundOnce::started() { look(); }

void FoundOnce::frame() {
    nextLook_ -= Time::delta();
    if (nextLook_ <= 0) look();
}

void FoundOnce::look() {
    nextLook_ = LookEvery;
    const Ref<Object> holder = object().parent();
    const Ref<OperationIconControl> point = holder ? holder->get<OperationIconControl>() : nullptr;
    if (!point) return;
    // No record yet: the box has never been looked into, and holds what it was given.
    const auto record = GameData::inst().getOPIconData(point->id, false);
    // Destroyed rather than hidden, so that the player's reach lets go of it too.
    if (record && record->items().empty()) destroy(holder);
}

}  // namespace game
