#pragma once

namespace test {

/// Loads a few tables and starts a new game that looks long played: a bag of `stacks`, `containers` with
/// ten stacks each, `buildings`, and a pet with a bag, a farm plot, a map mark, tasks, values, a condition,
/// skill points, a quick slot and items locked away. Every collection of the saved records holds something.
void startLateGame(int stacks, int containers, int buildings);

/// Adds the containers, filled with `item`, and buildings of that row on map 1 to the running game.
void settle(int containers, int item, int buildings, int building);

}  // namespace test
