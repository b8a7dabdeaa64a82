#pragma once

namespace game {

/// Connects the layers to one another and to the devices that need no display. Call it once, after the
/// folders and the settings are set. The program and the played tests both do.
void wireUp();

/// Loads the first scene, from which the game finds its own way.
void launch();

}  // namespace game
