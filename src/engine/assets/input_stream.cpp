/*
 * Provides two kinds of input stream, one over a regular file and one over bytes in memory. Both
 * share a base that holds the position and a length fixed at construction. `seek` only sets the
 * position, and `read` advances it by what it delivered. A count below the one asked for means
 * that the end was reached.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/assets/bundle.h"

namespace engine {

namespace {

class SizedStream : public InputStream {
public:
    explicit SizedStream(std::int64_t length) : length_(length) {}

    void seek(std::int64_t position) override {
        if (position < 0) throw std::out_of_range("a position before the start of the stream");
        position_ = position;
    }
    std::int64_t position() const override { return position_; }
    std::int64_t length() const override { return length_; }

protected:
    std::int64_t position_ = 0, length_;
};

class FileStream final : public SizedStream {
public:
    FileStream(int file, std::int64_t length) : SizedStream(length), file_(file) {}
    FileStream(const FileStream&) = delete;
    ~FileStream() override { ::close(file_); }

    std::size_t read(char* buffer, std::size_t count) override {
        std::size_t total = 0;
        while (total < count) {
            // `pread` takes its offset from `position_`, so the descriptor's own offset plays no
            // part. The loop gathers partial reads until `count` or the end.
            const ssize_t got = ::pread(file_, buffer + total, count - total, position_);
            if (got == 0) break;
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw std::system_error(errno, std::generic_category(), "read");
            total += static_cast<std::size_t>(got);
            position_ += got;
        }
        return total;
    }

private:
    int file_;
};

class MemoryStream final : public SizedStream {
public:
    // The base is initialised first, so the size is taken before `bytes` is moved from.
    explicit MemoryStream(std::string bytes) : SizedStream(std::ssize(bytes)), bytes_(std::move(bytes)) {}

    std::size_t read(char* buffer, std::size_t count) override {
        // `seek` may have gone past the end, where `std::string::copy` would throw.
        if (position_ >= length_) return 0;
        const std::size_t copied = bytes_.copy(buffer, count, static_cast<std::size_t>(position_));
        position_ += static_cast<std::int64_t>(copied);
        return copied;
    }

private:
    std::string bytes_;
};

}  // namespace

std::shared_ptr<InputStream> InputStream::openFile(const Path& path) {
    // `O_NONBLOCK` keeps the open from waiting on a pipe that has no writer; the check below then
    // turns down whatever is not a regular file.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return nullptr;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode))
        return std::make_shared<FileStream>(file, status.st_size);
    ::close(file);
    return nullptr;
}

std::shared_ptr<InputStream> InputStream::ofBytes(std::string bytes) {
    return std::make_shared<MemoryStream>(std::move(bytes));
}

}  // namespace engine
