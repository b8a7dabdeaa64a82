#pragma once

#include <filesystem>
#include <map>

#include "support/app/process.h"

namespace test {

/// Halts a program whenever something changes below a folder. The kernel sends the signal as part of the change,
/// so even on a busy machine the program can be caught within work that takes it a millisecond.
class FileStepper {
public:
    FileStepper(Process& program, const std::filesystem::path& folder);
    FileStepper(const FileStepper&) = delete;
    /// Lets the program run on.
    ~FileStepper();

    enum Step { Nothing, Wrote, ChangedNames };
    /// Lets the program run up to its next change, for at most that long.
    Step step(float seconds = 60);

private:
    void watch(const std::filesystem::path& folder);
    Step takeEvents();

    Process& program_;
    int events_;
    std::map<int, std::filesystem::path> folders_;  ///< by watch
};

}  // namespace test
