#pragma once

#include <string>

#include "engine/render/texture.h"

namespace test {

/// The scene and the interface as they stand, drawn without a display at the application's screen size.
engine::Texture takeScreenshot();

/// Saves that as `name`.png in the folder that the environment variable HOLDOUT_SCREENSHOTS names; does nothing
/// when it is unset. With HOLDOUT_FINE set too, the picture has the smooth edges that a graphics processor gives.
void saveScreenshot(const std::string& name);

}  // namespace test
