/*
 * Reads, replaces, moves and removes files through POSIX calls, so that a reader finds the old
 * file or the new one. FileWriter fills a temporary file in the target's own folder, and its
 * commit flushes that file and renames it over the target; writeFile runs this sequence at once,
 * and moveFile falls back on it between file systems. The changing steps first pass through
 * beginStep, where an installed hook can turn them into errors. Threads share the hook, the serial
 * number for temporary names and the set of swept folders, which mutexes and an atomic protect.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/text.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex hookMutex;
std::function<std::error_code(std::string_view, const Path&)> faultHook;

void beginStep(std::string_view step, const Path& path) {
    std::unique_lock lock(hookMutex);
    // The hook is copied and then called without the lock, so it may itself change a file or
    // replace the hook without a deadlock.
    const auto hook = faultHook;
    lock.unlock();
    if (!hook) return;
    if (const std::error_code fault = hook(step, path)) throw std::system_error(fault, path.string());
}

[[noreturn]] void fail(const Path& path) { throw std::system_error(errno, std::generic_category(), path.string()); }

// Closes its descriptor at the end of the scope. A failed open does not throw but leaves a
// negative number, which the user has to test.
class Descriptor {
public:
    Descriptor(const Path& path, int flags, mode_t mode = 0) : number(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) ::close(number);
    }

    const int number;
};

// A bare name such as "save.json" has no parent, and an empty path can be neither opened nor
// created.
Path folderOf(const Path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

/// Best effort: the change has been made by now, and not every file system can flush a folder.
void flushFolderOf(const Path& path) {
    // A rename or unlink changes the folder's entries, which flushing the file alone need not
    // cover.
    const Descriptor folder(folderOf(path), O_RDONLY | O_DIRECTORY);
    if (folder.number >= 0) ::fsync(folder.number);
}

// Staying in the same folder keeps the later rename within one file system. In process 4711 the
// first call for "save.json" gives "save.json.4711-0.tmp"; the serial number separates writers of
// one process.
Path temporaryBeside(const Path& path) {
    static std::atomic<unsigned> serial;
    return path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
}

/// The process that made a file, when it is named as by `temporaryBeside`.
std::optional<int> makerOf(const Path& file) {
    // For "save.json.4711-0.tmp" the stem's extension is ".4711-0", which leaves 4711 as the
    // maker. "notes.tmp" has no second extension and is passed over.
    if (file.extension() != ".tmp" || !file.stem().has_extension()) return std::nullopt;
    const std::vector<std::string> numbers = split(file.stem().extension().string().substr(1), '-');
    return numbers.size() == 2 && parseInt(numbers[1]) ? parseInt(numbers[0]) : std::nullopt;
}

/// Removes the temporary files of processes that were killed while they wrote. Once a run is enough for a folder.
void sweepOnce(const Path& folder) {
    static std::mutex mutex;
    static std::set<Path> swept;
    const std::lock_guard lock(mutex);
    if (!swept.insert(folder).second) return;

    std::error_code error;
    // An error while listing ends the sweep quietly, so it does not fail the write that started
    // it.
    for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        const std::optional<int> maker = makerOf(file->path());
        // To kill, zero and negative numbers mean groups of processes.
        if (!maker || *maker <= 0) continue;
        // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for
        // another user's process, leaves the file alone.
        if (::kill(*maker, 0) != 0 && errno == ESRCH) ::unlink(file->path().c_str());
    }
}

}  // namespace

std::optional<std::string> readFile(const Path& path, std::size_t longest) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, which the test for a
    // regular file then turns down.
    const Descriptor file(path, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (file.number < 0 || ::fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(status.st_size) > longest) return std::nullopt;

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    // Zero marks the end of the file. A negative count also enters the loop, where an interrupted
    // read is tried again.
    while (const ssize_t count = ::read(file.number, buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(buffer, static_cast<std::size_t>(count));
        if (bytes.size() > longest) return std::nullopt;  // it grew while being read
    }
    return bytes;
}

std::optional<std::uintmax_t> availableSpace(const Path& path) {
    try {
        beginStep("space", path);
    } catch (const std::system_error& fault) {
        return fault.code() == std::errc::no_space_on_device ? std::optional<std::uintmax_t>(0) : std::nullopt;
    }
    std::error_code error;
    const fs::space_info space = fs::space(path, error);
    return error ? std::nullopt : std::optional(space.available);
}

bool fileExists(const Path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

void writeFile(const Path& path, std::string_view bytes, FileAccess access) {
    FileWriter file(path, access);
    file.write(bytes);
    file.commit();
}

void moveFile(const Path& from, const Path& to) {
    beginStep("flush", to);
    // The contents must reach the disk before the rename, or a power cut could leave the new name
    // on incomplete data.
    const Descriptor file(from, O_RDONLY);
    if (file.number < 0 || ::fsync(file.number) != 0) fail(from);
    fs::create_directories(folderOf(to));
    beginStep("rename", to);
    if (::rename(from.c_str(), to.c_str()) == 0) return flushFolderOf(to);
    // EXDEV means the two paths lie on different file systems, where only a copy can help. The
    // source goes last, so dying in between leaves both files.
    if (errno != EXDEV) fail(to);

    const std::optional<std::string> bytes = readFile(from);
    if (!bytes) fail(from);
    writeFile(to, *bytes);
    removeFile(from);
}

// The open comes last because a throwing constructor runs no destructor, and nothing would then
// remove the temporary file.
FileWriter::FileWriter(const Path& path, FileAccess access) : path_(path), temporary_(temporaryBeside(path)) {
    beginStep("create", path_);
    fs::create_directories(folderOf(path_));
    sweepOnce(folderOf(path_));
    ::unlink(temporary_.c_str());  // a process that died may have had this one's number
    descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (descriptor_ < 0) fail(path_);
}

FileWriter::~FileWriter() {
    // A commit that got through its rename has set this to -1. Otherwise the unfinished temporary
    // file is thrown away.
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    ::unlink(temporary_.c_str());
}

void FileWriter::write(std::string_view bytes) {
    beginStep("write", path_);
    while (!bytes.empty()) {
        // The system may take fewer bytes than offered, so the rest is offered again.
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) fail(path_);
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FileWriter::commit() {
    beginStep("flush", path_);
    if (::fsync(descriptor_) != 0) fail(path_);
    beginStep("rename", path_);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail(path_);
    ::close(std::exchange(descriptor_, -1));
    flushFolderOf(path_);
}

void removeFile(const Path& path) {
    beginStep("remove", path);
    if (::unlink(path.c_str()) == 0) return flushFolderOf(path);
    // ENOTDIR means that something on the way to the name is not a folder, so the file cannot be
    // there either.
    if (errno != ENOENT && errno != ENOTDIR) fail(path);
}

bool isSafeRelativePath(std::string_view name) {
    // Taking the byte as unsigned keeps UTF-8 bytes above 0x7f from counting as negative and so as
    // control characters.
    const auto forbidden = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '\\'; };
    const auto leavesFolder = [](const std::string& piece) { return piece.empty() || piece == "." || piece == ".."; };
    return std::ranges::none_of(name, forbidden) && std::ranges::none_of(split(name, '/'), leavesFolder);
}

bool isPlainName(std::string_view name) { return isSafeRelativePath(name) && name.find('/') == name.npos; }

// An operation that has already copied the old hook may still call it after this returns.
void setFileFaultHook(std::function<std::error_code(std::string_view, const Path&)> hook) {
    const std::lock_guard lock(hookMutex);
    faultHook = std::move(hook);
}

}  // namespace engine
