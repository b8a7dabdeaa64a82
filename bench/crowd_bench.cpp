#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"

namespace {

using namespace engine;

constexpr float FrameSeconds = 1.0f / 60;

constexpr std::string_view Runner = R"({"states": {"run": {"loop": true, "length": 0.7,
    "body.y": [0, 0.05, 0, 0.05], "body.ry": [5, -5], "head.rx": [3, -3],
    "arm_l.rx": [-40, 40], "arm_r.rx": [40, -40], "leg_l.rx": [40, -40], "leg_r.rx": [-40, 40],
    "shin_l.rx": [0, 50], "shin_r.rx": [50, 0]}}})";

/// Runs at a quarry that circles among the boxes.
struct Chaser : Component {
    void created() override { controller = object().get<CharacterController>(); }
    void frame() override {
        const Vec3 quarry = turnAbout(Up, Time::now() * 10) * Forward * 10.0f;
        object().setRotation(
            mix(object().rotation(), lookRotation(flat(quarry - object().position())), Time::delta() * 6));
        controller->move((object().forward() * 2.5f - Up * (controller->isGrounded() ? 0.0f : 20.0f)) * Time::delta());
    }

    Ref<CharacterController> controller;
};

Ref<Object> scatter(Ref<Object> yard, float reach) {
    Ref<Object> object = Object::create("", yard);
    object->setPosition({Random::range(-reach, reach), 0, Random::range(-reach, reach)});
    object->setEulerAngles({0, Random::range(0.0f, 360.0f), 0});
    return object;
}

Ref<Object> makeYard(std::int64_t boxes) {
    Random::seed(1);
    Ref<Object> yard = Object::create("yard");
    yard->add<BoxCollider>(Vec3{500, 2, 500})->setCenter(-Up);
    const float reach = 2 * std::sqrt(static_cast<float>(boxes));
    for (int index = 0; index < boxes; ++index) scatter(yard, reach)->add<BoxCollider>(Vec3{1, 3, 1});
    return yard;
}

void clear(Ref<Object> yard) {
    destroy(yard);
    runFrame(FrameSeconds);
}

/// One frame of that many animated characters, pressed together, among that many boxes.
void crowdFrame(benchmark::State& state) {
    Ref<Object> yard = makeYard(state.range(1));
    const auto controller = AnimatorController::fromJson(Runner);
    for (int index = 0; index < state.range(0); ++index) {
        Ref<Object> chaser = scatter(yard, 25);
        for (const std::string& part : controller->parts()) Object::create(part, chaser);
        chaser->add<CharacterController>();
        chaser->add<Animator>(controller);
        chaser->add<Chaser>();
    }
    for (int frame = 0; frame < 900; ++frame) runFrame(FrameSeconds);
    for (auto _ : state) runFrame(FrameSeconds);
    clear(yard);
}
BENCHMARK(crowdFrame)->Args({100, 200})->Args({400, 200})->Args({100, 5000})->Unit(benchmark::kMicrosecond);

void sightRay(benchmark::State& state) {
    Ref<Object> yard = makeYard(state.range(0));
    for (auto _ : state) {
        const Vec3 eye{Random::range(-20.0f, 20.0f), 0.5f, Random::range(-20.0f, 20.0f)};
        benchmark::DoNotOptimize(Physics::raycast(eye, flat(-eye), 10));
    }
    clear(yard);
}
BENCHMARK(sightRay)->Arg(200)->Arg(5000);

}  // namespace
