#pragma once

#include <string>

#include "world/player/player_control.h"

namespace test {

/// A new game on the shipped content with no map: flat ground at y = 0, a camera, and the player at the origin.
engine::Ref<game::PlayerControl> startArena();

/// A solid box on a layer.
engine::Ref<engine::Object> addBlock(engine::Vec3 center, engine::Vec3 size, const std::string& layer = "wall");

}  // namespace test
