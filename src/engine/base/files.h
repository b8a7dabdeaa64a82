#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

using Path = std::filesystem::path;

/// Who may read a file that is written.
enum class FileAccess { Everyone, OwnerOnly };

/// The whole file, or nothing when it is missing, cannot be read or holds more than `longest` bytes, of
/// which no more are read then.
std::optional<std::string> readFile(const Path& path, std::size_t longest = SIZE_MAX);
/// Whether a regular file is there. Never throws.
bool fileExists(const Path& path);

// The operations that change files throw std::system_error when they fail.

/// Replaces a file in one step (temporary file beside it, flush, rename, flush the folder), so that it
/// holds the old bytes or the new whenever the process dies. Makes the folder when it is missing.
void writeFile(const Path& path, std::string_view bytes, FileAccess access = FileAccess::Everyone);
/// Moves a finished file over `to` in one step, flushed as by `writeFile`, also across file systems.
void moveFile(const Path& from, const Path& to);
/// A file that is not there is no failure.
void removeFile(const Path& path);

/// Writes a file a block at a time beside its place, and puts it there in one step on `commit`, flushed as
/// `writeFile` is. Without a commit it leaves no trace.
class FileWriter {
public:
    explicit FileWriter(const Path& path, FileAccess access = FileAccess::Everyone);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    Path path_, temporary_;
    int descriptor_ = -1;
};

/// The bytes that may still be written on the file system of `path`; nothing when that cannot be told.
std::optional<std::uintmax_t> availableSpace(const Path& path);

/// Whether a name from outside stays below the folder it is appended to: not empty, not absolute, no
/// "." or ".." piece, no backslash, no control character.
bool isSafeRelativePath(std::string_view name);
/// The same, and one piece only.
bool isPlainName(std::string_view name);

/// For tests: `hook` is called before each step of the operations above ("create", "write", "flush",
/// "rename", "remove") and makes that step fail by answering an error. Empty removes the hook. For "space",
/// `availableSpace` answers 0 when the hook answers `no_space_on_device`, and nothing for any other error.
void setFileFaultHook(std::function<std::error_code(std::string_view step, const Path& path)> hook);

}  // namespace engine
