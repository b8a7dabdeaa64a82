#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The engine's clocks, in seconds. They move only in `runFrame`, so a test steps them. Main thread only.
struct Time {
    static constexpr float PhysicsStep = 0.02f;
    /// A longer frame counts as this long in game time, so a stall does not throw things through walls.
    static constexpr float LongestFrame = 1.0f / 3;

    /// Game time that this frame takes, or `PhysicsStep` inside a physics step.
    static float delta();
    /// Game time since the start.
    static float now() { return static_cast<float>(preciseNow()); }
    static double preciseNow();
    /// The same two, whatever the time scale.
    static float realDelta();
    static double realNow();
    /// Frames begun so far.
    static int frameCount();

    static float scale();
    static void setScale(float scale);
};

/// Runs one frame that takes `seconds`: host messages and finished transfers; pointer events; starts;
/// physics steps; `frame`; routines; animation and tweens; `afterFrame`; destruction and scene loads;
/// layout. Drawing is the caller's next step.
void runFrame(float seconds);

/// Tells the components that the application quits, then destroys every object.
void shutDown();

/// Runs `work` on the main thread at the start of the next frame. May be called from any thread.
void post(std::function<void()> work);

/// At the start of the next frame, calls `Component::message` on the active object of that name; a
/// warning is logged when there is none. May be called from any thread.
void sendHostMessage(std::string objectName, std::string method, std::string text);

}  // namespace engine
