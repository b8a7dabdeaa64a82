/*
 * Advances the clocks and drives one frame's work in a fixed order. Everything that follows
 * `advanceClocks` reads the same `clocks`, so that call comes first. Physics runs in steps of a
 * fixed length, and `unsimulated` carries the rest of the game time from frame to frame. Other
 * threads reach the main thread only through `inbox`, whose mutex guards its list; `clocks` has no
 * lock.
 */
#include "engine/runtime/frame_loop.h"

#include <mutex>

#include "engine/animation/animator.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/runtime/input.h"
#include "engine/runtime/scenes.h"
#include "engine/runtime/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

struct Clocks {
    double now = 0, realNow = 0;
    double unsimulated = 0;  ///< game time that no physics step has covered yet
    float delta = 0, realDelta = 0, scale = 1;
    int frameCount = 0;
} clocks;

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

/// Never destroyed: other threads may post while the process ends.
Inbox& inbox() {
    static Inbox& instance = *new Inbox;
    return instance;
}

void advanceClocks(float seconds) {
    ++clocks.frameCount;
    clocks.realDelta = seconds;
    clocks.realNow += seconds;
    // Only game time is capped and scaled: a stall of 2 s at scale 1 gives a delta of 1/3 s, while
    // `realDelta` stays 2.
    clocks.delta = std::min(seconds, Time::LongestFrame) * clocks.scale;
    clocks.now += clocks.delta;
    clocks.unsimulated += clocks.delta;
    DateTime::advanceFixedClock(seconds);
}

// The list is swapped out under the lock and run without it, so a step may itself call `post`;
// what it posts waits for the next frame.
void runPostedWork() {
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock(inbox().mutex);
        work.swap(inbox().work);
    }
    for (const auto& step : work) guarded(step);
}

void runPhysics(World& world) {
    const float frameDelta = std::exchange(clocks.delta, Time::PhysicsStep);
    // With nothing left over, a frame of 0.05 s runs two steps and leaves about 0.01 s, so
    // `showRigidBodies` gets about 0.5, the part of a step that is still open.
    for (; clocks.unsimulated >= Time::PhysicsStep; clocks.unsimulated -= Time::PhysicsStep) {
        world.runPhysicsSteps();
        detail::stepPhysics();
    }
    detail::showRigidBodies(static_cast<float>(clocks.unsimulated) / Time::PhysicsStep);
    clocks.delta = frameDelta;
}

}  // namespace

float Time::delta() { return clocks.delta; }
double Time::preciseNow() { return clocks.now; }
float Time::realDelta() { return clocks.realDelta; }
double Time::realNow() { return clocks.realNow; }
int Time::frameCount() { return clocks.frameCount; }
float Time::scale() { return clocks.scale; }
// The comparison also turns a NaN into 0.
void Time::setScale(float scale) { clocks.scale = scale > 0 ? scale : 0; }

void runFrame(float seconds) {
    World& world = World::get();
    advanceClocks(seconds);
    runPostedWork();
    detail::deliverInput();

    world.runStarts();
    runPhysics(world);
    world.runFrames();
    runRoutines();
    updateAnimators(clocks.delta);
    updateTweens(clocks.delta, clocks.realDelta);

    world.runAfterFrames();
    world.destroyDoomed();
    runSceneLoads();
    updateLayout();
}

void post(std::function<void()> work) {
    const std::lock_guard lock(inbox().mutex);
    inbox().work.push_back(std::move(work));
}

void sendHostMessage(std::string objectName, std::string method, std::string text) {
    post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        if (Ref<Object> receiver = Scenes::findObject(objectName)) return receiver->sendMessage(method, text);
        Log::warning("No object \"" + objectName + "\" is there to receive " + method);
    });
}

}  // namespace engine
