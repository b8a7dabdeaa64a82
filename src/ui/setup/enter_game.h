#pragma once

#include "core/state/game_data.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"

namespace game {

/// Leaves the title for the game that `GameData` has been set up with.
inline void enterGame() {
    Application::setTargetFrameRate(GameData::inst().playerData.FPS());
    Scenes::load("main");
}

}  // namespace game
