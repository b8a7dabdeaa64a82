#pragma once

#include <string>

#include "engine/render/texture.h"
#include "support/ui_driver.h"

namespace test {

/// The scene and the interface as they stand, drawn without a display at the application's screen size.
engine::Texture takeScreenshot();

/// How bright the brightest point of a control's face is drawn now, which is its label's: a dimmed button's is darker.
int brightestOf(const Target& control);

/// Saves that as `name`.png in the folder that the environment variable HOLDOUT_SCREENSHOTS names; does nothing
/// when it is unset. With HOLDOUT_FINE set too, the picture has the smooth edges that a graphics processor gives.
void saveScreenshot(const std::string& name);

}  // namespace test
