#pragma once

#include <functional>

namespace test {

inline constexpr float FrameSeconds = 1.0f / 60;

void runFrames(int count = 1);
void runSeconds(float seconds);
/// Runs frames until `done` holds, for at most that much game time. Answers whether it came to hold.
[[nodiscard]] bool runUntil(const std::function<bool()>& done, float seconds = 10);
/// The same for work on other threads: sleeps a little between frames, and the limit is wall time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& done, float seconds = 30);

}  // namespace test
