#pragma once

#include <string_view>

namespace game {
class GameData;
}

namespace test {

/// Replaces one of the game's tables with rows written in the test; a row that does not load throws.
/// Lines may be indented, and columns that the test does not need may be left out:
///
///     loadTable("item", R"(
///         id,type,weight,stack
///         1,1,200,10
///     )");
///
/// Items have either no column "p" or all eight. Load "quest/t7" after "npc". Load tables before making
/// anything that keeps a pointer to a row.
void loadTable(std::string_view name, std::string_view csv);

/// Gives every new-game option the five choices 1, 2, 0.5, 0 and 3, with 1 as the default. The season's
/// are 0 to 3 (default 0) and the tide interval's 0, 3, 7, 14 and 30 days (default 0: no tides).
void loadPlainOptions();

/// Starts a new game on the tables that are loaded, with the default options, and chooses its weather.
game::GameData& startGameOnTables();

}  // namespace test
