/*
 * Plays one seeded run in this process, then compares whole runs by starting this same program
 * again as a child with other settings.
 */
#include "soak/monkey.h"

#include <gmock/gmock.h>

#include "support/app/process.h"

namespace test {
namespace {

using namespace game;

TEST(Monkey, FindsNoFaultAndNoDeadEnd) {
    const int seed = numberFromEnvironment("HOLDOUT_SEED", 1);
    Monkey monkey(seed);
    EXPECT_NO_THROW(monkey.play(numberFromEnvironment("HOLDOUT_FRAMES", 15'000)));
    fmt::print("monkey: seed {} {}\n", seed, monkey.report());
    // A monkey that never gets into a game proves nothing.
    EXPECT_TRUE(monkey.panels().contains(UIPanelType::Main));
}

TEST(Monkey, TheSameSeedGivesTheSameRun) {
    const auto report = [](int seed) {
        // The path is resolved here because inside the child /proc/self/exe would mean env. The
        // filter keeps the child from running this test again and so starting children without
        // end.
        const std::string output =
            Process::run({"env", format("HOLDOUT_SEED={0}", seed), "HOLDOUT_FRAMES=3000",
                          std::filesystem::canonical("/proc/self/exe"), "--gtest_filter=Monkey.FindsNoFault*"});
        // The cut drops the printed seed, which would make any two seeds differ.
        return split(output.substr(output.find(" frames ")), '\n').front();
    };
    const std::string first = report(2);
    EXPECT_EQ(report(2), first);
    EXPECT_NE(report(3), first);
}

}  // namespace
}  // namespace test
