#pragma once

#include "foundation/prelude.h"

namespace game {

/// Fills an instance of ui/material_line with what the bag holds of that item and what a recipe needs.
/// Hides it for an empty place of the recipe.
void showMaterial(Object& line, int def, int needed);

}  // namespace game
