/*
 * Each turn handles events, runs one frame with the seconds since the last turn began, draws, and
 * sleeps until the next frame is due.
 */
#include "desktop/main_loop.h"

#include <chrono>
#include <thread>

#include "desktop/events.h"
#include "desktop/window.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int UsualFrameRate = 60;

Clock::duration framePeriod() {
    const int rate = Application::targetFrameRate();
    // Asked for anew each turn, so a changed rate takes effect at the next frame; zero or less
    // means 60.
    return Clock::duration(std::chrono::seconds(1)) / (rate > 0 ? rate : UsualFrameRate);
}

}  // namespace

void runMainLoop(Window& window) {
    Clock::time_point previous = Clock::now(), due = previous;
    while (!Application::wantsToQuit()) {
        const Clock::time_point now = Clock::now();
        pumpEvents(window);
        // The exchange hands over the old time while storing the new one.
        runFrame(std::chrono::duration<float>(now - std::exchange(previous, now)).count());
        window.draw();
        // A late frame is not made up for with a burst of early ones.
        due = std::max(due + framePeriod(), Clock::now());
        std::this_thread::sleep_until(due);
    }
}

}  // namespace engine
