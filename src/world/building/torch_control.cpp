/*
 * Once a second asks the game data for the torch state under the building's id, and kills the
 * building when that is false.
 */
#include "world/building/torch_control.h"

#include "core/state/game_data.h"
#include "world/building/building_controller.h"

namespace game {

namespace {

constexpr float CheckInterval = 1;

}  // namespace

void TorchControl::updateState() {
    const Ref<BuildingController> building = object().get<BuildingController>();
    if (building && !GameData::inst().getTorchState(building->id)) building->kill();
}

void TorchControl::frame() {
    updt += Time::delta();
    if (updt < CheckInterval) return;
    updt = 0;
    updateState();
}

}  // namespace game
