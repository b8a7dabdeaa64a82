#pragma once

namespace fuzz {

/// Drops the game under way, so that nothing points to a table's rows any more.
void endGame();
/// A new game on the first map, with one of every few items, a pet, a crop and a building.
void startGame();
/// Lets time pass and does a little of everything with what the game holds, so that the values read are also used.
void playALittle();

}  // namespace fuzz
