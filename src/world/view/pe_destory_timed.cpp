/*
 * Registers the empty marker component with the engine.
 */
#include "world/view/pe_destory_timed.h"

namespace game {

ENGINE_COMPONENT(PEDestoryTimed);

}  // namespace game
