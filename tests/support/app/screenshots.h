#pragma once

#include <string>

#include "engine/render/texture.h"
#include "support/ui_driver.h"

namespace test {

/// The scene and the interface as they stand, drawn without a display at the application's screen size.
engine::Texture takeScreenshot();

/// How bright the brightest point of a control's face is drawn now, which is its label's: a dimmed button's is darker.
int brightestOf(const Target& control);

/// What of a control `plainnessOf` looks at.
enum class Plain { Outlines, Pictures };

/// How plainly a control's outlines, or its pictures, are drawn now: the change that drawing them makes to the screen,
/// as a share of the change that they make with the control drawn whole, over the same world. A control faded whole
/// over the world is a faint ghost of itself; one that lets the world through its body alone still reads as itself.
float plainnessOf(const Target& control, Plain what);

/// Saves that as `name`.png in the folder that the environment variable HOLDOUT_SCREENSHOTS names; does nothing
/// when it is unset. With HOLDOUT_FINE set too, the picture has the smooth edges that a graphics processor gives.
void saveScreenshot(const std::string& name);

}  // namespace test
