#include <benchmark/benchmark.h>

#include "desktop/window.h"
#include "engine/runtime/scenes.h"
#include "foundation/resources/scene_resources_manager.h"
#include "support/app/arena.h"
#include "support/app/screenshots.h"
#include "support/frames.h"
#include "world/creatures/monster.h"
#include "world/flow/time_change.h"

namespace {

using namespace game;

constexpr int Walker = 105, Runner = 106;
constexpr float YardReach = 50;

/// Destroys at its end what was added to the scene since its start.
class Stage {
public:
    ~Stage() {
        MonsterBase::destroyAll();
        for (Ref<Object> root : Scenes::roots()) {
            if (!root->isKept() && std::ranges::count(before_, root) == 0) destroy(root);
        }
        test::runFrames();
    }

private:
    std::vector<Ref<Object>> before_ = Scenes::roots();
};

Vec3 anywhere(float reach) { return {Random::range(-reach, reach), 0, Random::range(-reach, reach)}; }

void addBoxes(std::int64_t count, float reach) {
    for (int index = 0; index < count; ++index)
        test::addBlock(anywhere(reach), {1, 3, 1})->setEulerAngles({0, Random::range(0.0f, 360.0f), 0});
}

/// Hunters that never lose sight of the player, and never hurt.
void addHunters(std::int64_t count, Vec3 centre, float reach) {
    for (int index = 0; index < count; ++index) {
        const Ref<MonsterBase> hunter = Monster::create(index % 4 ? Walker : Runner, centre + anywhere(reach), {});
        hunter->view = 4 * YardReach;
        hunter->setPower(0);
    }
}

/// A frame in which the player runs on round a circle, through whatever would hem him in.
void chase(PlayerControl& player) {
    for (Ref<MonsterBase> hunter : MonsterBase::MonsterList) hunter->disturb(player);
    const Vec3 way = turnAbout(Up, Time::now() * 10) * Forward;
    player.object().setPosition(player.object().position() + way * player.speed * test::FrameSeconds);
    test::runFrames();
}

/// One whole frame, not drawn, with that many hunters after the player among 200 boxes.
void crowd(benchmark::State& state) {
    const Stage stage;
    const Ref<PlayerControl> player = test::startArena();
    addBoxes(200, YardReach);
    addHunters(state.range(0), {}, YardReach);
    for (int frame = 0; frame < 600; ++frame) chase(*player);
    for (auto _ : state) chase(*player);
}
// The crowd thickens as it runs, so every size is measured over the same minute.
BENCHMARK(crowd)->Arg(40)->Arg(100)->Arg(400)->Iterations(3600)->Unit(benchmark::kMicrosecond);

/// One whole frame, drawn at 1280×720, with 100 hunters round the player in the town at midnight.
void drawTide(benchmark::State& state) {
    Window window({.offscreen = true});
    const Stage stage;
    const Ref<PlayerControl> player = test::startArena();
    bool loaded = false;
    SceneResourcesManager::LoadSceneAsync(
        "map4", [&](const std::string&) { loaded = true; }, LoadMode::Additive);
    if (!test::waitUntil([&] { return loaded; })) return state.SkipWithError("the map did not load");
    Scenes::findObject("Directional Light")->add<TimeChange>()->change(0);
    const Vec3 square{0, 0.5f, 0};
    player->object().setPosition(square);
    addHunters(100, square, 7);
    for (int frame = 0; frame < 60; ++frame) chase(*player);
    window.draw();

    for (auto _ : state) {
        chase(*player);
        window.draw();
    }
    state.counters["drawCalls"] = window.drawCalls();
    test::saveScreenshot("tide");
}
BENCHMARK(drawTide)
    ->Name("draw/tide")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(60);

void sightRay(benchmark::State& state) {
    const Stage stage;
    Random::seed(1);
    addBoxes(state.range(0), 2 * std::sqrt(static_cast<float>(state.range(0))));
    for (auto _ : state) {
        const Vec3 eye = anywhere(20) + Up * 0.5f;
        benchmark::DoNotOptimize(Physics::raycast(eye, flat(-eye), 10));
    }
}
BENCHMARK(sightRay)->Arg(200)->Arg(5000);

}  // namespace
