/*
 * Runs a program as a child, with its output kept in a file of the sandbox, and waits for it by
 * polling. The constructor starts it, wait reaps it and stores its status, and signal and later
 * waits go by that stored status.
 */
#include "support/app/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/base/files.h"
#include "support/sandbox.h"

namespace test {

bool eventually(const std::function<bool()>& done, float seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

Process::Process(const Command& command) {
    static int started = 0;
    outputFile_ = Sandbox::folder() / ("output-" + std::to_string(++started));

    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile_.c_str(), O_WRONLY | O_CREAT, 0600);
    // Comes after the opening, so that both streams share one file offset and do not overwrite
    // each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&id_, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error) throw std::system_error(error, std::generic_category(), command[0]);
}

Process::~Process() {
    signal(SIGTERM);
    if (!wait(5)) signal(SIGKILL);
    wait();
}

std::string Process::run(const Command& command) {
    Process process(command);
    // No status after 60 s differs from 0 too, so a command that hangs also throws, and the
    // destructor ends it.
    if (process.wait() != 0) throw std::runtime_error(command[0] + " failed: " + process.output());
    return process.output();
}

void Process::signal(int number) {
    // Once the child is reaped, its id may belong to another process.
    if (!status_) kill(id_, number);
}

std::optional<int> Process::wait(float seconds) {
    int status = 0;
    if (!status_ && eventually([&] { return waitpid(id_, &status, WNOHANG) == id_; }, seconds)) {
        // Exit code 3 gives 3; an end by SIGKILL, signal 9, gives 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

std::string Process::output() const { return engine::readFile(outputFile_).value_or(""); }

}  // namespace test
