/*
 * Runs other programs with memory files as their standard streams, and spreads numbered work over
 * threads. runTool fills one file with the input, starts the program, waits for it to end and only
 * then reads what it wrote. The files belong to the single call, so calls on several threads don't
 * share them.
 */
#include "pack/tool.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <iomanip>
#include <sstream>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/text.h"

namespace pack {

namespace {

constexpr std::size_t LongestComplaint = 600;

/// Unlike a pipe, it never fills up, so nothing has to be read while the program runs.
class MemoryFile {
public:
    // pwrite leaves the file position at 0, where the program starts to read. The close-on-exec
    // flag keeps these descriptors out of started programs; the copies that dup2 makes don't carry
    // it.
    explicit MemoryFile(std::string_view bytes = {}) : number(memfd_create("holdout-pack", MFD_CLOEXEC)) {
        if (number < 0 || (!bytes.empty() && pwrite(number, bytes.data(), bytes.size(), 0) != std::ssize(bytes))) {
            throw std::system_error(errno, std::generic_category(), "memory file");
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    ~MemoryFile() { close(number); }

    // Opening the file anew through /proc gives a position of its own at the start, not the one
    // where the program stopped writing.
    std::string bytes() const { return engine::readFile("/proc/self/fd/" + std::to_string(number)).value(); }

    const int number;
};

}  // namespace

std::string runTool(const std::vector<std::string>& command, std::string_view input) {
    const MemoryFile in(input), out, complaints;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in.number, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, out.number, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, complaints.number, STDERR_FILENO);

    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::system_error(error, std::generic_category(), command[0]);

    int status = 0;
    // A signal can interrupt the wait, which then has to begin again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), command[0]);
    }
    // Not zero for a failing exit code and for a death by signal alike.
    if (status != 0) {
        const std::string complaint = engine::replaceAll(engine::trim(complaints.bytes()), "\n", " ");
        throw std::runtime_error(command[0] + " failed: " + complaint.substr(0, LongestComplaint));
    }
    return out.bytes();
}

std::vector<std::string> splitWords(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    // With `\0` as the escape character, a backslash stays an ordinary one.
    for (std::string word; stream >> std::quoted(word, '"', '\0');) words.push_back(word);
    return words;
}

void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    // Declared before the threads so that it outlives them: the vector is destroyed first, and
    // each jthread joins as it goes.
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> threads;
    // hardware_concurrency may answer 0, hence the floor of 1. Three indices on eight cores start
    // three threads.
    while (threads.size() < std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()))) {
        threads.emplace_back([&] {
            for (std::size_t index; (index = next++) < count;) work(index);
        });
    }
}

}  // namespace pack
