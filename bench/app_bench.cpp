#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "desktop/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "hunters.h"
#include "measures.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_control.h"
#include "world/view/clear_sight.h"

using namespace game;
using test::Playtest;

namespace {

constexpr int Camp = 1, Town = 4;
constexpr int Maps[] = {3, 4, 5, 240, 1};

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

/// From nothing to the first playable frame of a new game: what each played test begins with.
void newGame(benchmark::State& state) {
    std::optional<Playtest> game;
    for (auto _ : state) game.emplace(Playtest::newGame({.map = Camp}));
    game->quitToTitle();
    leaveFirstScreens();
}
BENCHMARK(newGame)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

/// One whole frame of the game, drawn at 1280×720, with 100 hunters round the player at the town's crossing.
void drawTown(benchmark::State& state, int hour, const std::string& picture) {
    Window window({.offscreen = true});
    Playtest game = Playtest::newGame({.map = Camp});
    game.skipToHour(hour);
    game.travelTo(Town);
    game.teleport({0, 0.5f, 0});
    game.wait(3);
    bench::addHunters(100, game.position(), 7);
    const auto frame = [&] {
        bench::rouseHunters(game.player());
        test::runFrames();
        window.draw();
    };
    game.wait(1);
    for (int warmUp = 0; warmUp < 5; ++warmUp) frame();

    for (auto _ : state) frame();
    state.counters["drawCalls"] = window.drawCalls();
    test::saveScreenshot(picture);
    game.quitToTitle();
    leaveFirstScreens();
}
BENCHMARK_CAPTURE(drawTown, midnight, 0, "tide")->Name("draw/tide")->Apply(bench::drawnFrames);
BENCHMARK_CAPTURE(drawTown, noon, 12, "noon")->Name("draw/noon")->Apply(bench::drawnFrames);

/// One look of the player's sight line, among the 520 trees of the woods or the houses of the town, with a tree in
/// the way.
void clearSight(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(map);
    game.clearCreatures();
    const Vec3 tree = Scenes::findTagged("Tree").front()->position();
    game.teleport(tree + normalized(flat(Camera::main()->object().forward())) * 1.5f);
    game.wait(1);
    const Ref<ClearSight> sight = game.player().object().get<ClearSight>();
    for (auto _ : state) sight->fadeWhatHidesThePlayer();
    state.counters["meshes"] = static_cast<double>(MeshRenderer::live().size());
    game.quitToTitle();
    leaveFirstScreens();
}
BENCHMARK(clearSight)->Arg(3)->Arg(4)->Iterations(1000)->Unit(benchmark::kMicrosecond);

double allocatedMegabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// How memory grows over 50 changes of map, each drawn, once every map has been seen twice.
void mapChanges(benchmark::State& state) {
    Window window({.offscreen = true});
    Playtest game = Playtest::newGame({.map = Camp});
    std::size_t changes = 0;
    const auto change = [&] {
        game.travelTo(Maps[changes++ % std::size(Maps)]);
        window.draw();
        game.clearCreatures();
    };
    while (changes < 2 * std::size(Maps)) change();

    const double resident = bench::megabytes(getpid(), "VmRSS"), allocated = allocatedMegabytes();
    for (auto _ : state) change();
    state.counters["resident_growth_MB"] = bench::megabytes(getpid(), "VmRSS") - resident;
    state.counters["allocated_growth_MB"] = allocatedMegabytes() - allocated;
    state.counters["peak_MB"] = bench::megabytes(getpid(), "VmHWM");
    game.quitToTitle();
    leaveFirstScreens();
}
BENCHMARK(mapChanges)->Iterations(50)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
