/*
 * Tests coroutine routines owned by a component: when they resume, how one calls another, and what
 * ends them. The fixture's routines count their steps or run an action after one frame, and the
 * tests compare that count after a set number of frames.
 */
#include <gmock/gmock.h>

#include "engine/runtime/frame_loop.h"
#include "engine/runtime/object.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using namespace test;

struct Routines : testing::Test {
    // Counts before it waits, so a start adds one step at once and each finished wait adds
    // another.
    Routine count(Wait wait) {
        for (;;) {
            ++steps;
            co_await wait;
        }
    }
    Routine then(std::function<void()> action) {
        co_await nextFrame();
        action();
    }
    // The held pointer is not used in the body. It lives as long as the coroutine does, so its use
    // count shows whether the coroutine has been freed.
    Routine callThenCount(std::function<void()> action, std::shared_ptr<int> /*held*/ = {}) {
        co_await then(action);
        co_await count(nextFrame());
    }

    Ref<Component> owner = Object::create()->add<Component>();
    int steps = 0;
};

TEST_F(Routines, RunAtOnceAndThenWhenTheirWaitIsOver) {
    owner->start(count(waitSeconds(1)));
    runFrames(59);
    // A second is 60 frames here, so the wait is still one frame short.
    EXPECT_EQ(steps, 1);
    runFrames();
    EXPECT_EQ(steps, 2);

    Time::setScale(0);
    owner->start(count(waitRealSeconds(1)));
    runSeconds(2);
    // Game time stands still, so the first routine stays at its 2 steps. The second adds one at
    // its start and one after each real second: 2 + 3 = 5.
    EXPECT_EQ(steps, 5);
}

TEST_F(Routines, GoOnInTheSameFrameWhenACalledOneEnds) {
    owner->start(callThenCount([] {}));
    runFrames();
    // The called routine ends in this very frame, and the caller goes on without losing another
    // one.
    EXPECT_EQ(steps, 1);
}

TEST_F(Routines, OutliveDisablingButNotDeactivation) {
    RunningRoutine running = owner->start(count(nextFrame()));
    owner->setEnabled(false);
    runFrames();
    EXPECT_EQ(steps, 2);

    owner->object().setActive(false);
    // On an inactive object the routine's body does not run at all, which is why the count is
    // still 2 at the end.
    EXPECT_FALSE(owner->start(count(nextFrame())).isRunning());
    owner->object().setActive(true);
    runFrames();
    EXPECT_FALSE(running.isRunning());
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, EndFromWithinAndLetGoOfWhatTheyHold) {
    const LogCapture log;
    RunningRoutine running;
    // Each ending runs inside the inner routine while the outer one waits for it, so both have to
    // be taken down from within. Deactivation must come last, since nothing could be started on
    // the owner after it.
    const std::function<void()> endings[] = {[&] { running.stop(); }, [&] { owner->stopRoutines(); },
                                             [] { throw std::runtime_error("broken"); },
                                             [&] { owner->object().setActive(false); }};
    for (const auto& ending : endings) {
        const auto held = std::make_shared<int>();
        running = owner->start(callThenCount(ending, held));
        runFrames(3);
        EXPECT_FALSE(running.isRunning());
        EXPECT_EQ(held.use_count(), 1);
    }
    // The counting part comes after the action, so a single step would mean that a routine
    // outlived its end.
    EXPECT_EQ(steps, 0);
    EXPECT_THAT(log.texts(LogType::Exception), testing::ElementsAre("broken"));
}

}  // namespace
}  // namespace engine
