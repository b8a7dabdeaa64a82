#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// "Error", "Assert", "Warning", "Log" or "Exception".
std::string_view nameOf(LogType type);

struct LogMessage {
    LogType type;
    std::string text;
    std::string stackTrace;  ///< one call per line; only for errors, assertions and exceptions
};

/// The process's log. Everything here may be called from any thread.
struct Log {
    static void info(std::string_view text) { write(LogType::Log, text); }
    static void warning(std::string_view text) { write(LogType::Warning, text); }
    static void error(std::string_view text) { write(LogType::Error, text); }
    static void write(LogType type, std::string_view text);

    /// `listener` is called for every message, on the thread that logs it, until `unlisten` returns.
    static int listen(std::function<void(const LogMessage&)> listener);
    static void unlisten(int id);

    /// Whether plain messages are copied to standard error too; the other types always are.
    static void setVerbose(bool verbose);
};

/// Runs one step of the frame. An exception that leaves it is logged and ends that step only.
template <class Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        Log::write(LogType::Exception, failure.what());
    }
}

}  // namespace engine
