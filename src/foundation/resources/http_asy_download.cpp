/*
 * Runs downloads on a worker thread: runJob fetches into a temporary file, installs it and calls
 * the closing handler, and beginNext takes up a job that a handler has queued. fetch makes one or
 * two HTTP requests through exchange, depending on what an earlier attempt left. Other threads
 * steer the worker through interrupt, which records a reason and then requests the stop, while the
 * progress fields are atomics that can be polled without the lock.
 */
#include "foundation/resources/http_asy_download.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "engine/base/files.h"
#include "engine/net/http.h"
#include "foundation/resources/download_content.h"
#include "foundation/resources/file_helper.h"

namespace game {

namespace {

using Code = HttpAsyDownload::emErrorCode;

/// The transfer whose thread this is.
thread_local const HttpAsyDownload* servedHere = nullptr;

}  // namespace

std::int64_t addByteCounts(std::int64_t a, std::int64_t b) {
    // Two halves add up to one less than the maximum at most. A negative count becomes 0, so -5
    // and 100 give 100.
    constexpr std::int64_t Half = std::numeric_limits<std::int64_t>::max() / 2;
    return std::clamp<std::int64_t>(a, 0, Half) + std::clamp<std::int64_t>(b, 0, Half);
}

void HttpAsyDownload::Start(std::string root, std::string localName, Handlers handlers) {
    Job job{std::move(root), std::move(localName), std::move(handlers)};
    interrupt(Code::Abort);
    // A handler runs on the worker, which cannot join itself. The job waits in next_, and job_
    // with the running handler stays intact until that has returned.
    if (servedHere == this) {
        const std::scoped_lock lock(lock_obj_);
        next_ = std::move(job);
        return;
    }

    // Joined before the lock is taken, because the old worker needs the lock in FullName and
    // beginNext to come to its end.
    if (worker_.joinable()) worker_.join();
    const std::scoped_lock lock(lock_obj_);
    closed_ = false;
    begin(std::move(job));
    worker_ = std::thread([this] {
        servedHere = this;
        do {
            runJob();
        } while (beginNext());
    });
}

void HttpAsyDownload::Cancel() {
    interrupt(Code::Cancel);
    done_ = true;
}

void HttpAsyDownload::Abort() {
    interrupt(Code::Abort);
    // The destructor comes through here too, and a std::thread that is still joinable must not be
    // destroyed.
    if (!servedHere && worker_.joinable()) worker_.join();
}

std::string HttpAsyDownload::FullName() const {
    const std::scoped_lock lock(lock_obj_);
    return job_.root.empty() || job_.localName.empty() ? "" : job_.root + "/" + job_.localName;
}

// The caller holds lock_obj_. The job is taken by value, so it has already been moved out of next_
// when that is reset, and it brings a stop source of its own that no earlier stop has touched.
void HttpAsyDownload::begin(Job job) {
    job_ = std::move(job);
    next_.reset();
    done_ = false;
    errorCode_ = stopReason_ = Code::None;
    length_ = completed_ = 0;
}

bool HttpAsyDownload::beginNext() {
    const std::scoped_lock lock(lock_obj_);
    if (closed_ || !next_) return false;
    begin(std::move(*next_));
    return true;
}

void HttpAsyDownload::interrupt(emErrorCode reason) {
    const std::scoped_lock lock(lock_obj_);
    next_.reset();
    // A call from any thread but this worker closes the object until the next Start from outside.
    closed_ = closed_ || servedHere != this;
    // The first reason wins: an Abort after a Cancel still ends as Cancel. It is stored before the
    // stop is requested, so that exchange finds it once the request has stopped.
    if (stopReason_ == Code::None) stopReason_ = reason;
    job_.stop.request_stop();
}

void HttpAsyDownload::runJob() {
    const Handlers& handlers = job_.handlers;
    // Stands when the block below ends by an exception, as it does for a missing folder or name.
    Code code = Code::DownloadError;
    guarded([&] {
        const std::string target = FullName();
        if (target.empty()) throw std::invalid_argument("a download needs a folder and a name");
        DownloadContent content(target);
        const Code fetched = fetch(content);
        if (fetched != Code::None) {
            content.breakOff();
            code = fetched;
            return;
        }
        const std::string& received = content.TempFileFullName();
        code = handlers.install ? handlers.install(received, target) : moveIntoPlace(received, target);
        // After a failed install the file has no trailer to resume by, so it must go. After a move
        // there is nothing left to delete.
        FileHelper::erase(received);
    });

    // Set before done_, so that a poller that sees the worker finish also sees the final code.
    errorCode_ = code;
    done_ = true;
    guarded([&] {
        if (code == Code::None && handlers.notify) handlers.notify(*this, 0);
        if (code != Code::None && handlers.error) handlers.error(*this);
    });
}

Code HttpAsyDownload::fetch(DownloadContent& content) {
    HttpRequest request{.url = url_ + escapeUrlPath(job_.localName),
                        .ifModifiedSince = content.LastModified(),
                        .patience = std::chrono::milliseconds(TIMEOUT_TIME)};
    // With a time from the trailer, a changed file arrives whole in this first exchange. Without
    // one it is a plain request.
    if (const std::optional<Code> ended = exchange(request, content)) return *ended;

    request.ifModifiedSince.reset();
    // The file is unchanged, so the rest is enough: with 1000 bytes kept, the range starts at
    // offset 1000.
    request.rangeFrom = content.LastTimeCompletedLength();
    return exchange(request, content).value_or(Code::Abort);
}

std::optional<Code> HttpAsyDownload::exchange(const HttpRequest& request, DownloadContent& content) {
    int status = 0;
    bool tooLong = false;
    const std::optional<std::int64_t> longest = job_.handlers.longest;
    HttpReceiver receiver;
    receiver.response = [&](const HttpResponse& response) {
        status = response.status;
        const bool partial = status == httpStatus::PartialContent;
        // A full answer to a range request is declined, since its body would start again at byte
        // 0.
        if (!partial && (status != httpStatus::Ok || request.rangeFrom)) return false;
        // For a partial answer the announced length covers just the rest: 1000 kept and 500
        // announced make 1500.
        if (response.contentLength) length_ = addByteCounts(request.rangeFrom.value_or(0), *response.contentLength);
        if (response.contentLength && longest && length_ > *longest) return !(tooLong = true);
        return content.begin(partial, response.lastModified.value_or(std::time(nullptr)));
    };
    receiver.body = [&](std::string_view block) {
        // Checked before writing, and by subtraction so that the sum cannot overflow. With a limit
        // of 100 and 90 bytes in the file, a block of 20 is refused, as 90 is more than 80.
        if (longest && content.length() > *longest - std::ssize(block)) return !(tooLong = true);
        if (!content.write(block)) return false;
        completed_ += std::ssize(block);
        // An empty block is not reported, because a count of 0 tells the handler that the target
        // is in place.
        if (job_.handlers.notify && !block.empty()) guarded([&] { job_.handlers.notify(*this, std::ssize(block)); });
        return true;
    };

    const HttpResult result = httpGet(request, receiver, job_.stop.get_token());
    // Looked at before the outcome, because the receiver's refusal would otherwise pass for a
    // failed write or a missing response.
    if (tooLong) {
        content.discard();
        return warn(Code::DownloadError, format("longer than the {0} bytes that it may have", *longest));
    }
    const auto writeFailed = [&] { return warn(Code::DiskFull, "cannot write " + content.TempFileFullName()); };
    switch (result.outcome) {
        case HttpOutcome::Complete: return content.finish() ? Code::None : writeFailed();
        case HttpOutcome::Declined:
            // begin marks the content as begun even when the file cannot be opened, so a refusal
            // after that point comes from the disk and not from the status.
            if (content.hasBegun()) return writeFailed();
            return status == httpStatus::NotModified ? std::nullopt : std::optional(Code::NoResponse);
        case HttpOutcome::Stopped: return stopReason_.load();
        case HttpOutcome::BadAddress: return warn(Code::NoResponse, result.error);
        case HttpOutcome::TimedOut: return warn(content.hasBegun() ? Code::DownloadError : Code::TimeOut, result.error);
        case HttpOutcome::Broken: break;
    }
    return warn(Code::DownloadError, result.error);
}

// Returns the code it was given, so that a caller can log and return in one expression.
Code HttpAsyDownload::warn(emErrorCode code, const std::string& message) const {
    Log::warning(format("HttpAsyDownload - \"{0}\" download failed!\nMessage:{1}\nStrace:", job_.localName, message));
    return code;
}

Code HttpAsyDownload::moveIntoPlace(const std::string& received, const std::string& target) {
    try {
        moveFile(received, target);
        return Code::None;
    } catch (const std::system_error& failure) {
        Log::warning(failure.what());
        // Any system error in the move counts as DiskFull, a refused permission included, unlike
        // in FileHelper::codeOf.
        return Code::DiskFull;
    }
}

}  // namespace game
