#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "foundation/prelude.h"

namespace engine {
struct HttpRequest;
}

namespace game {

class DownloadContent;

/// The sum of two byte counts that a server may have made up: never negative, and never overflowing.
std::int64_t addByteCounts(std::int64_t a, std::int64_t b);

/// Fetches one file at a time on a thread of its own, and resumes a transfer that broke off.
///
/// The handlers run on that thread with no lock held. They may start the next file on the same object and
/// abort other transfers. Only the owner destroys the object, and never from a handler.
class HttpAsyDownload {
public:
    enum class emErrorCode : int { None, Cancel, NoResponse, DownloadError, TimeOut, Abort, DiskFull };

    /// In milliseconds: the longest silence of the server.
    static constexpr int TIMEOUT_TIME = 8000;

    struct Handlers {
        /// With the size of each block written, and with 0 once the target is in place.
        std::function<void(HttpAsyDownload&, std::int64_t count)> notify;
        /// Once, when the transfer fails.
        std::function<void(HttpAsyDownload&)> error;
        /// Checks the whole file and puts it in place; `moveIntoPlace` when left empty. The received file is
        /// deleted afterwards.
        std::function<emErrorCode(const std::string& received, const std::string& target)> install;
        /// The most bytes that the whole file may have. A longer one fails with `DownloadError` as soon as that
        /// shows, and nothing of it is kept.
        std::optional<std::int64_t> longest;
    };

    /// A file's address is `url` followed by its name.
    explicit HttpAsyDownload(std::string url) : url_(std::move(url)) {}
    ~HttpAsyDownload() { Abort(); }

    /// Aborts what runs, then fetches `localName` into the folder `root`.
    void Start(std::string root, std::string localName, Handlers handlers);
    /// Sets `IsDone` and returns; the transfer fails with `Cancel` soon after.
    void Cancel();
    /// Fails the transfer with `Abort` and waits for its handler. In a handler of any transfer it does not
    /// wait, so two transfers can abort each other.
    void Abort();

    bool IsDone() const { return done_; }
    emErrorCode ErrorCode() const { return errorCode_; }
    bool IsFailed() const { return errorCode_ != emErrorCode::None; }
    /// Of the whole file, as announced; 0 while that is not known.
    std::int64_t Length() const { return length_; }
    /// What this transfer has received, without the part that it resumed from.
    std::int64_t CompletedLength() const { return completed_; }
    /// Empty without a folder or a name.
    std::string FullName() const;

    static emErrorCode moveIntoPlace(const std::string& received, const std::string& target);

private:
    struct Job {
        std::string root, localName;
        Handlers handlers;
        std::stop_source stop;
    };

    void begin(Job job);
    bool beginNext();
    void interrupt(emErrorCode reason);
    void runJob();
    emErrorCode fetch(DownloadContent& content);
    /// Nothing when the server says that the file is unchanged.
    std::optional<emErrorCode> exchange(const HttpRequest& request, DownloadContent& content);
    emErrorCode warn(emErrorCode code, const std::string& message) const;

    const std::string url_;
    std::atomic<bool> done_ = false;
    std::atomic<emErrorCode> errorCode_ = emErrorCode::None, stopReason_ = emErrorCode::None;
    std::atomic<std::int64_t> length_ = 0, completed_ = 0;

    mutable std::mutex lock_obj_;  ///< guards changes of the next three; never held while a handler runs
    Job job_;
    std::optional<Job> next_;  ///< started by a handler, and run once that has returned
    bool closed_ = false;      ///< stopped from outside: handlers can start nothing more
    std::thread worker_;
};

}  // namespace game
