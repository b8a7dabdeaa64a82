#pragma once

// The part of the engine that nearly every file of the game uses, and its names without `engine::`.

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/object.h"

namespace game {
using namespace engine;
}
