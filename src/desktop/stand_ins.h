#pragma once

namespace engine {

/// Puts the desktop's stand-in in the place of the publisher's native SDK. Call it once the folders and
/// the settings are set, before the first scene. Analytics and crash reports keep the engine's defaults,
/// which write to the log. It needs no display.
void installStandIns();

}  // namespace engine
