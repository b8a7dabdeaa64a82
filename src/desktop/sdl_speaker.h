#pragma once

#include <memory>

#include "engine/media/speaker.h"

namespace engine {

/// The machine's sound device; a silent speaker, after a warning, when there is none.
std::unique_ptr<Speaker> openSdlSpeaker();

}  // namespace engine
