#include <benchmark/benchmark.h>

#include "engine/runtime/scenes.h"
#include "hunters.h"
#include "support/app/arena.h"
#include "support/frames.h"
#include "world/creatures/monster.h"

namespace {

using namespace game;
using namespace bench;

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

void addBoxes(std::int64_t count, float reach) {
    for (int index = 0; index < count; ++index)
        test::addBlock(anywhere(reach), {1, 3, 1})->setEulerAngles({0, Random::range(0.0f, 360.0f), 0});
}

/// A frame in which the player runs on round a circle, through whatever would hem him in.
void chase(PlayerControl& player) {
    rouseHunters(player);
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
