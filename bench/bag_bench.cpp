/*
 * Measures how long the character panel takes to open over a large bag. The bag is filled once,
 * then each pass times the push of the panel and the frame that follows, and closes it again with
 * the clock stopped.
 */
#include <benchmark/benchmark.h>

#include "support/app/panel_test.h"

using namespace game;

namespace {

/// From the push to the end of the frame in which the character panel shows that many stacks.
void openBag(benchmark::State& state) {
    test::startPanels();
    GameData& data = GameData::inst();
    // Counts stacks and not additions, since an addition need not make a new stack.
    while (std::ssize(data.playerData.items) < state.range(0)) {
        const auto& kinds = GameConfig::m_itemInfoList;
        const ItemInfo& kind = std::next(kinds.begin(), Random::range(0, static_cast<int>(kinds.size())))->second;
        data.addItem(kind.id, kind.stack, false);
    }
    for (auto _ : state) {
        UIManager::inst().PushPanel(UIPanelType::Actor);
        test::runFrames();
        state.PauseTiming();
        UIManager::inst().popPanelWithType(UIPanelType::Actor);
        test::runSeconds(1);
        state.ResumeTiming();
    }
    // Fetched first, because the manager that hands it out is destroyed on the next line.
    const Ref<Canvas> canvas = UIManager::inst().canvas();
    UIManager::inst().destroy();
    destroy(canvas->object());
    test::runFrames();
}
BENCHMARK(openBag)->Arg(300)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
