#pragma once

#include "pack/content.h"

namespace pack {

/// Decodes the assets as the game will and looks their text keys up. Fills in what each one refers to.
void checkAssets(Content& content, Problems& problems);

/// Reads the tables as the game will, and follows what their rows name: other rows, assets and texts.
void checkTables(const Content& content, Problems& problems);

}  // namespace pack
