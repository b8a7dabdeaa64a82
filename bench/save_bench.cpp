/*
 * Times saving and loading of a late game. Both benchmarks set up the same state through lateGame
 * before the clock starts, then repeat a single call and report an error if it fails.
 */
#include <benchmark/benchmark.h>

#include "core/state/game_data.h"
#include "support/core/late_game.h"

namespace {

constexpr engine::Vec3 Position{1, 1, 1};

game::GameData& lateGame() {
    test::startLateGame(300, 500, 200);
    return game::GameData::inst();
}

void save(benchmark::State& state) {
    game::GameData& game = lateGame();
    for (auto _ : state) {
        if (!game.save(Position)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(save)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state) {
    game::GameData& game = lateGame();
    // Writes the record that each pass then reads back.
    if (!game.save(Position)) return state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (!game.load(game.curRecordIndex)) state.SkipWithError("the load failed");
    }
}
BENCHMARK(load)->Unit(benchmark::kMillisecond);

}  // namespace
