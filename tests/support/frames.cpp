/*
 * Steps the engine by frames of one fixed length, so a test's game time depends on the frames run
 * and not on how fast the machine is.
 */
#include "support/frames.h"

#include <chrono>
#include <thread>

#include "engine/base/math.h"
#include "engine/runtime/frame_loop.h"

namespace test {

void runFrames(int count) {
    while (count-- > 0) engine::runFrame(FrameSeconds);
}

void runSeconds(float seconds) { runFrames(engine::roundToInt(seconds / FrameSeconds)); }

bool runUntil(const std::function<bool()>& done, float seconds) {
    // The condition is checked before the first frame and after each one: 10 seconds allow up to
    // 600 frames and 601 checks.
    for (int left = engine::roundToInt(seconds / FrameSeconds); !done(); --left) {
        if (left <= 0) return false;
        runFrames();
    }
    return true;
}

bool waitUntil(const std::function<bool()>& done, float seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        runFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test
