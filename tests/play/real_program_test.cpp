#include <gmock/gmock.h>

#include <csignal>
#include <thread>

#include "engine/base/files.h"
#include "engine/runtime/application.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/app/virtual_desktop.h"

namespace test {
namespace {

using namespace game;
using Taps = std::vector<Sight>;

/// Plays in this process first, to learn where each tap goes and how the screen looks there just before it.
Taps rehearse(const std::function<void()>& play) {
    Taps taps;
    Finger::witness = [&](Vec2 point) { taps.push_back(Sight::of(takeScreenshot(), point)); };
    play();
    Finger::witness = {};
    return taps;
}

class RealProgram : public testing::Test {
protected:
    void await(const Sight& sight) {
        if (eventually([&] { return desktop.shows(sight); }, 120)) return;
        throw std::runtime_error(format("nothing came to tap at {0}, {1}", sight.point.x, sight.point.y));
    }

    void perform(const Taps& taps) {
        for (const Sight& tap : taps) {
            await(tap);
            // A panel is drawn once before it listens, and a slow machine may drop a click into that frame.
            for (int tries = 0; tries < 3 && desktop.shows(tap); ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                desktop.click(tap.point);
                if (&tap == &taps.back() || eventually([&] { return desktop.shows((&tap)[1]); }, 30)) break;
            }
        }
    }

    static void closeAndExpectNoComplaint(Process& program) {
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0);
        EXPECT_EQ(program.output(), "");
    }

    static std::string savedPlayer() {
        for (const auto& file : std::filesystem::recursive_directory_iterator(VirtualDesktop::dataFolder() / "rcd")) {
            if (file.path().filename() == "p1.dat") return readFile(file.path()).value_or("");
        }
        return "";
    }

    VirtualDesktop desktop;
};

TEST_F(RealProgram, GoesFromFirstLaunchToASavedAndContinuedGameByMouseAndKeys) {
    Application::setScreenSize(VirtualDesktop::Width, VirtualDesktop::Height);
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
    perform(starting);
    await(playing);
    ASSERT_TRUE(eventually(
        [&] {
            desktop.holdKey("w", 0.15f);
            return eventually([&] { return desktop.shows(saving.front()); }, 0.6f);
        },
        120));
    const std::string atTheStart = savedPlayer();
    perform(saving);
    EXPECT_TRUE(eventually([&] { return savedPlayer() != atTheStart; }));
    closeAndExpectNoComplaint(first);

    Process& second = desktop.start();
    perform(continuing);
    await(saving.front());
    closeAndExpectNoComplaint(second);
}

}  // namespace
}  // namespace test
