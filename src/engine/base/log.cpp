/*
 * Hands each message to standard error and then to the registered listeners, all under one lock,
 * so threads that log at once are served one after another. Plain messages are printed only while
 * the verbose flag is set, but listeners get them regardless.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/base/stack_trace.h"

namespace engine {

namespace {

struct Listeners {
    std::recursive_mutex mutex;  ///< a listener may log
    std::map<int, std::function<void(const LogMessage&)>> byId;
    int lastId = 0;
};

/// Never destroyed: threads may log while the process ends.
Listeners& listeners() {
    static Listeners& instance = *new Listeners;
    return instance;
}

std::atomic<bool> verbose = false;

}  // namespace

std::string_view nameOf(LogType type) {
    // In the order of the LogType enumerators, whose values index this array.
    constexpr std::string_view names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    return names[static_cast<int>(type)];
}

void Log::write(LogType type, std::string_view text) {
    const bool failure = type != LogType::Log && type != LogType::Warning;
    // The stack is walked before the lock is taken, so other threads don't wait for it.
    const LogMessage message{type, std::string(text), failure ? stackTrace() : ""};

    const std::lock_guard lock(listeners().mutex);
    if (type != LogType::Log || verbose) std::fprintf(stderr, "%s: %s\n", nameOf(type).data(), message.text.c_str());
    for (const auto& [id, listener] : listeners().byId) listener(message);
}

int Log::listen(std::function<void(const LogMessage&)> listener) {
    const std::lock_guard lock(listeners().mutex);
    // Ids start at 1 and only grow, so the map calls listeners in the order they were added.
    listeners().byId[++listeners().lastId] = std::move(listener);
    return listeners().lastId;
}

void Log::unlisten(int id) {
    const std::lock_guard lock(listeners().mutex);
    listeners().byId.erase(id);
}

void Log::setVerbose(bool wanted) { verbose = wanted; }

}  // namespace engine
