#include <benchmark/benchmark.h>

#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"

using namespace game;
using test::Playtest;

namespace {

constexpr int Camp = 1, Town = 4;

/// So that the benchmarks which follow have an empty scene.
void leaveFirstScreens() {
    destroy(UIManager::inst().canvas()->object());
    UIManager::inst().destroy();
    destroy(Scenes::findObject("StartScene"));
    test::runFrames(2);
}

/// From scene "update" to the enter-game panel. A process boots once, and the shipped set is installed.
void boot(benchmark::State& state) {
    Playtest game = Playtest::launch();
    game.waitFor("the end of the splash", [] { return Scenes::activeName() == "update"; });
    for (auto _ : state) game.waitForBoot();
    leaveFirstScreens();
}
BENCHMARK(boot)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

/// From the request to the first playable frame of the fullest map.
void mapLoad(benchmark::State& state) {
    Playtest game = Playtest::newGame({.map = Camp});
    for (auto _ : state) {
        game.travelTo(Town);
        state.PauseTiming();
        game.travelTo(Camp);
        state.ResumeTiming();
    }
    game.quitToTitle();
    leaveFirstScreens();
}
BENCHMARK(mapLoad)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
