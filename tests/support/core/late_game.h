#pragma once

namespace test {

/// Loads a few tables and starts a new game that looks long played: a bag of `stacks`, `containers` with
/// ten stacks each, `buildings`, and a pet, a farm plot, a map mark, tasks and values.
void startLateGame(int stacks, int containers, int buildings);

}  // namespace test
