#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "support/frames.h"

namespace engine {
namespace {

/// A frame without drawing among objects that have a mesh and a collider but do nothing.
void stillObjects(benchmark::State& state) {
    Ref<Object> scenery = Object::create();
    for (int i = 0; i < state.range(); ++i) {
        Ref<Object> piece = Object::create("", scenery);
        piece->setPosition(Vec3(i % 100, 0, i / 100) * 2.0f);
        piece->add<BoxCollider>();
        piece->add<MeshRenderer>();
    }
    test::runFrames(10);
    for (auto _ : state) test::runFrames();
    shutDown();
}
BENCHMARK(stillObjects)->Name("still")->Arg(100)->Arg(10000);

}  // namespace
}  // namespace engine
