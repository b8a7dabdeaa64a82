#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// Works out who entered and left which trigger since the last call, and tells the components of both.
void sendTriggerReports();
/// The collider is being switched off, which ends the visits it has a part in.
void endVisitsOf(Collider& collider);

}  // namespace engine
