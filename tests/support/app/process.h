#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test {

/// Another program, started with no shell. It is killed if it still runs when this goes.
class Process {
public:
    using Command = std::vector<std::string>;

    /// To set or unset variables, begin the command with "env".
    explicit Process(const Command& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Runs a command to its end and answers what it printed. Throws when it fails.
    static std::string run(const Command& command);

    pid_t id() const { return id_; }
    void signal(int number);
    /// Its exit status, or 128 + the signal that ended it; nothing when it still runs after that long.
    std::optional<int> wait(float seconds = 60);
    /// Standard output and standard error so far.
    std::string output() const;

private:
    std::filesystem::path outputFile_;
    pid_t id_ = 0;
    std::optional<int> status_;
};

/// Asks `done` again and again, for at most that much wall time, without running frames.
[[nodiscard]] bool eventually(const std::function<bool()>& done, float seconds = 60);

}  // namespace test
