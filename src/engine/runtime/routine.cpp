#include "engine/runtime/routine.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/world.h"

namespace engine {

/// A started routine, with the routines it has called.
struct detail::RoutineRun {
    explicit RoutineRun(Routine outermost) : routine(std::move(outermost)), current(routine->handle_) {
        current.promise().run = this;
    }

    bool isDue() const {
        constexpr double Slack = 1e-6;  // sixty frames of 1/60 s must count as a second
        return Time::frameCount() > waitFrame && Time::preciseNow() + Slack >= wakeTime &&
               Time::realNow() + Slack >= wakeRealTime;
    }

    /// Runs up to the next wait, stepping into called routines and back out of finished ones.
    void resume() {
        executing = true;
        for (waiting = false; !waiting && !ended;) {
            current.resume();
            if (!current.done()) continue;
            const Routine::promise_type& finished = current.promise();
            if (finished.caller) {
                current = finished.caller;
            } else {
                ended = true;
                if (finished.failure) guarded([&] { std::rethrow_exception(finished.failure); });
            }
        }
        executing = false;
        if (ended) routine.reset();
    }

    /// A coroutine that is executing cannot be destroyed; `resume` does that when it comes to rest.
    void stop() {
        if (!std::exchange(ended, true) && !executing) routine.reset();
    }

    std::optional<Routine> routine;
    Routine::Handle current;
    bool executing = false, waiting = false, ended = false;
    int waitFrame = 0;
    double wakeTime = 0, wakeRealTime = 0;
};

namespace {

/// In the order they were started. Never destroyed, like the objects that own the routines.
std::vector<std::shared_ptr<detail::RoutineRun>>& runs() {
    static auto& all = *new std::vector<std::shared_ptr<detail::RoutineRun>>;
    return all;
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
    run->waiting = true;
    run->waitFrame = Time::frameCount();
    run->wakeTime = Time::preciseNow() + wait.gameSeconds;
    run->wakeRealTime = Time::realNow() + wait.realSeconds;
    return {};
}

void Routine::promise_type::Call::await_suspend(Handle from) const noexcept {
    callee.promise().caller = from;
    callee.promise().run = from.promise().run;
    callee.promise().run->current = callee;
}

bool RunningRoutine::isRunning() const {
    const auto run = run_.lock();
    return run && !run->ended;
}

void RunningRoutine::stop() {
    if (const auto run = run_.lock()) run->stop();
}

RunningRoutine Component::start(Routine routine) {
    if (!object().isActive() || destroyed_) return {};
    const auto run = std::make_shared<detail::RoutineRun>(std::move(routine));
    std::erase_if(routines_, [](const auto& earlier) { return earlier.expired(); });
    routines_.push_back(run);
    runs().push_back(run);
    run->resume();
    return RunningRoutine(run);
}

void runRoutines() {
    for (std::size_t i = 0; i < runs().size(); ++i) {
        detail::RoutineRun& run = *runs()[i];
        if (!run.ended && run.isDue()) run.resume();
    }
    std::erase_if(runs(), [](const auto& run) { return run->ended; });
}

}  // namespace engine
