#include <benchmark/benchmark.h>

#include <thread>

#include "foundation/resources/common.h"
#include "measures.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/app/virtual_desktop.h"

using namespace game;
using namespace test;

namespace {

/// The share of two seconds that its main thread sleeps. Waiting for the rasteriser's threads does not count.
double percentAsleep(const Process& program) {
    constexpr int Samples = 1000;
    int asleep = 0;
    for (int sample = 0; sample < Samples; ++sample) {
        std::string waitingIn;
        std::ifstream(format("/proc/{0}/wchan", program.id())) >> waitingIn;
        asleep += waitingIn.ends_with("nanosleep");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 100.0 * asleep / Samples;
}

/// `holdout` itself on a virtual display, from its first launch into a new game and a short walk.
void realProgram(benchmark::State& state) {
    if (std::filesystem::exists(Common::PATH())) return state.SkipWithError("it needs a process of its own");
    VirtualDesktop desktop(1280, 720);
    Playtest game = Playtest::launch();
    game.waitForBoot();
    const Taps starting = rehearse([&] {
        game.signIn();
        game.startNewGame();
    });
    const Sight playing = Sight::of(takeScreenshot(), Target("btn_setup").get().position());

    for (auto _ : state) {
        const Process& program = desktop.start();
        desktop.await(starting.front());
        state.counters["asleep_title_%"] = percentAsleep(program);
        desktop.perform(starting);
        desktop.await(playing);
        desktop.holdKey("w", 2);
        state.counters["asleep_playing_%"] = percentAsleep(program);
        state.counters["peak_MB"] = bench::megabytes(program.id(), "VmHWM");
    }
}
BENCHMARK(realProgram)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
