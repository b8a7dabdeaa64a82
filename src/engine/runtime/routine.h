#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineRun;
}

/// What a routine waits for; see `nextFrame`, `waitSeconds` and `waitRealSeconds`. To wait for
/// anything else, write `while (!done) co_await nextFrame();`.
struct Wait {
    double gameSeconds = 0;
    double realSeconds = 0;
};

inline Wait nextFrame() { return {}; }
/// Both wait at least until the next frame. The first follows the time scale.
inline Wait waitSeconds(float seconds) { return {.gameSeconds = seconds}; }
inline Wait waitRealSeconds(float seconds) { return {.realSeconds = seconds}; }

/// Work spread over frames, as a coroutine. Give it to `Component::start`, or `co_await` it in another
/// routine to run it there to its end. It outlives the call that made it: take arguments by value, and
/// do not write one as a capturing lambda.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct Call {
            Handle callee;

            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle caller) const noexcept;
            void await_resume() const {
                if (callee.promise().failure) std::rethrow_exception(callee.promise().failure);
            }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(Wait wait);
        Call await_transform(const Routine& routine) { return {routine.handle_}; }

        detail::RoutineRun* run = nullptr;
        Handle caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend struct detail::RoutineRun;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// A started routine. Dropping it leaves the routine running.
class RunningRoutine {
public:
    RunningRoutine() = default;
    explicit RunningRoutine(std::weak_ptr<detail::RoutineRun> run) : run_(std::move(run)) {}

    bool isRunning() const;
    /// A routine that stops itself goes on to its next wait and ends there.
    void stop();

private:
    std::weak_ptr<detail::RoutineRun> run_;
};

}  // namespace engine
