#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/singleton.h"

namespace game {

/// Copies every message of the log into a file of the data folder. Callers only queue a line; a thread
/// appends them every five seconds, and sooner when they pile up or the application is paused.
class LogManager final : public MonoSingleton<LogManager> {
public:
    /// Calling it through `Instance` starts the log file.
    void init() {}

    const std::string& logPath() const { return saveLogPath; }

    void created() override;
    void destroyed() override;
    void applicationPaused(bool) override { logAndHasten("log 切后台"); }
    void applicationFocused(bool) override { logAndHasten("log 切回"); }
    void memoryLow() override;

private:
    void onLogMessage(const LogMessage& message);
    void logAndHasten(const std::string& event);
    void _threadProc(std::stop_token stop);
    void _runLog();

    std::string saveLogPath;
    int listener_ = 0;
    std::atomic<int> m_sec = 0;  ///< seconds since the last flush; raised to hasten the next

    std::mutex m_objectLock;
    std::string lastLog;                  ///< under the lock
    std::vector<std::string> logstrList;  ///< under the lock
    std::string unwritten_;               ///< the writer thread's own
    std::jthread m_thread;
};

}  // namespace game
