/*
 * Measures a panel of controls at three depths: a frame in which nothing is moved, scrolling as
 * far as the list of triangles, and scrolling as far as drawn pixels. The fixture builds the
 * canvas before each benchmark and destroys it after, and both scrolling benchmarks share its
 * step.
 */
#include <benchmark/benchmark.h>

#include "desktop/window.h"
#include "engine/ui/draw_list.h"
#include "foundation/resources/resources_manager.h"
#include "measures.h"
#include "support/core/shipped_content.h"
#include "support/frames.h"
#include "support/ui_driver.h"

using namespace engine;

namespace {

/// The panel of every control, with its grid of 300 slots.
class ControlsPanel : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        test::launchShippedContent();
        canvas_ = game::ResourcesManager::LoadRes<Template>("fixtures/controls.prefab")->instantiate();
        test::runFrames();
        slots = canvas_->findDeep("slots")->get<ScrollView>();
    }
    void TearDown(benchmark::State&) override {
        destroy(canvas_);
        test::runFrames();
    }

protected:
    void scrollFrame() {
        // Goes through 0.01, 0.02 and on to 0.99, then back to 0, so no frame repeats the position
        // before it.
        slots->scrollTo(1, float(++step_ % 100) / 100);
        test::runFrames();
    }

    Ref<ScrollView> slots;

private:
    Ref<Object> canvas_;
    int step_ = 0;
};

BENCHMARK_F(ControlsPanel, IdleFrame)(benchmark::State& state) {
    for (auto _ : state) test::runFrames();
}

BENCHMARK_F(ControlsPanel, ScrollToTriangles)(benchmark::State& state) {
    DrawList list;
    for (auto _ : state) {
        scrollFrame();
        drawInterface(list);
    }
    state.counters["triangles"] = double(list.indices.size() / 3);
}

BENCHMARK_DEFINE_F(ControlsPanel, ScrollToPixels)(benchmark::State& state) {
    Window window({.offscreen = true});
    window.draw();
    for (auto _ : state) {
        scrollFrame();
        window.draw();
    }
    state.counters["drawCalls"] = window.drawCalls();
}
// Registered apart from its definition, because BENCHMARK_F would register it at once and leave no
// place to apply the settings.
BENCHMARK_REGISTER_F(ControlsPanel, ScrollToPixels)->Apply(bench::drawnFrames);

}  // namespace
