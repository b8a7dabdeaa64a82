#include <gmock/gmock.h>

#include "engine/base/json.h"
#include "support/app/playtest.h"
#include "support/app/process.h"
#include "world/creatures/monster_base.h"

namespace test {
namespace {

using namespace game;

// Not a test by itself: the one below runs it twice, each time in a process of its own.
TEST(Replay, DISABLED_PrintsHowAWalkInTheWoodsEnds) {
    Playtest game = Playtest::newGame({.map = 3});
    game.steer(Forward, 15);
    std::string state = toJson(game.position()) + toJson(Random::value());
    for (Ref<MonsterBase> creature : MonsterBase::MonsterList) state += toJson(creature->object().position());
    std::printf("<%s>", state.c_str());
}

TEST(Replay, TheSameSeedAndInputsGiveTheSameRun) {
    const auto run = [] {
        const std::string output =
            Process::run({std::filesystem::canonical("/proc/self/exe"), "--gtest_also_run_disabled_tests",
                          "--gtest_filter=Replay.DISABLED_*"});
        return split(split(output, '<').at(1), '>').front();
    };
    const std::string first = run();
    EXPECT_GT(std::ranges::count(first, '{'), 3) << "creatures are about";
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace test
