#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The temporary file of one transfer: the bytes that have arrived and, once the transfer has broken off, a
/// trailer with the server's modification time, as 32 decimal digits of 100 ns ticks since year 1 (UTC).
class DownloadContent {
public:
    static constexpr int FILE_LAST_MODIFIED_SIZE = 32;
    static constexpr const char* TEMP_EXTENSION_NAME = ".download";

    /// Looks at what an earlier transfer of that target left.
    explicit DownloadContent(const std::string& FileFullName);

    const std::string& TempFileFullName() const { return path_; }
    /// The bytes that can be resumed from, and the version that they belong to, in Unix seconds.
    std::int64_t LastTimeCompletedLength() const { return kept_; }
    std::optional<std::int64_t> LastModified() const { return modified_; }
    bool hasBegun() const { return begun_; }

    // These three answer false when the file cannot be written.

    /// Takes up a response's body: behind the kept bytes with `resume`, else from the start.
    bool begin(bool resume, std::int64_t modified);
    /// Flushes the block, so that it survives the process.
    bool write(std::string_view block);
    bool finish();

    /// Keeps the file with its trailer when a body was taken up, and deletes it otherwise.
    void breakOff();
    /// Deletes the file, so that nothing of it is resumed.
    void discard();
    /// The bytes in the file, with those kept from before.
    std::int64_t length() const { return length_; }

private:
    void readTrailer(const std::string& target);

    std::string path_;
    std::ofstream file_;
    std::int64_t kept_ = 0, length_ = 0;
    std::optional<std::int64_t> modified_;
    bool begun_ = false;
};

}  // namespace game
