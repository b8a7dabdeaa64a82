#pragma once

#include "pack/content.h"

namespace pack {

/// Decodes the assets as the game will and looks their text keys up. Fills in what each one refers to.
void checkAssets(Content& content, Problems& problems);

/// Reads the tables as the game will, and follows what their rows name: other rows, assets and texts.
/// With `wholeGame`, also looks for the tables and rows that the game's code names.
void checkTables(const Content& content, bool wholeGame, Problems& problems);

}  // namespace pack
