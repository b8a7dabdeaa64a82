/*
 * Plays a first launch, a save and a continued game within the test to collect the taps they take,
 * then performs those taps on a separate process in a virtual desktop, and on a second process
 * that continues the save.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "engine/base/files.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/app/virtual_desktop.h"

namespace test {
namespace {

using namespace game;

class RealProgram : public testing::Test {
protected:
    // Exit code 0 after SIGTERM needs the program to end in its own way, and any output at all
    // fails the check.
    static void closeAndExpectNoComplaint(Process& program) {
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0);
        EXPECT_EQ(program.output(), "");
    }

    // Without a save the result is empty, so a first save counts as a change too.
    static std::string savedPlayer() {
        for (const auto& file : std::filesystem::recursive_directory_iterator(VirtualDesktop::dataFolder() / "rcd")) {
            if (file.path().filename() == "p1.dat") return readFile(file.path()).value_or("");
        }
        return "";
    }

    VirtualDesktop desktop;
};

TEST_F(RealProgram, GoesFromFirstLaunchToASavedAndContinuedGameByMouseAndKeys) {
    Playtest game = Playtest::launch();
    game.waitForBoot();
    const Taps starting = rehearse([&] {
        game.signIn();
        game.startNewGame();
    });
    const Sight playing = Sight::of(takeScreenshot(), Target("btn_setup").get().position());
    // The campfire is straight ahead of the start.
    for (int steps = 0; steps < 30 && !canTap("btn_opbtn0"); ++steps) holdKeys({0, 1}, 0.2f);
    game.wait(1);
    const Taps saving = rehearse([&] {
        game.tap("btn_opbtn0");
        game.tap("btn_save");
    });
    game.wait(1);
    game.quitToTitle();
    const Taps continuing = rehearse([&] { game.continueGame(1); });

    Process& first = desktop.start();
    desktop.perform(starting, playing);
    // The walk is not replayed from the rehearsal: short steps repeat until the first saving tap's
    // target shows.
    ASSERT_TRUE(eventually(
        [&] {
            desktop.holdKey("w", 0.15f);
            return eventually([&] { return desktop.shows(saving.front()); }, 0.6f);
        },
        120));
    const std::string atTheStart = savedPlayer();
    desktop.perform(saving);
    EXPECT_TRUE(eventually([&] { return savedPlayer() != atTheStart; }));
    // The first process has ended before the second starts, so the game continues from disk.
    closeAndExpectNoComplaint(first);

    Process& second = desktop.start();
    desktop.perform(continuing, saving.front());
    closeAndExpectNoComplaint(second);
}

}  // namespace
}  // namespace test
