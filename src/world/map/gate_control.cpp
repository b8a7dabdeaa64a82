/*
 * Finds the interaction point on its own object at the start.
 */
#include "world/map/gate_control.h"

#include "world/map/operation_icon_control.h"

namespace game {

ENGINE_COMPONENT(GateControl);

void GateControl::started() { ctl = object().get<OperationIconControl>(); }

}  // namespace game
