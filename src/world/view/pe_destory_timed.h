#pragma once

#include "foundation/prelude.h"

namespace game {

/// A mark that an effect's template may carry. It does nothing; `fxobject` ends effects.
class PEDestoryTimed final : public Component {};

}  // namespace game
