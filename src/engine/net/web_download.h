#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/net/http.h"

namespace engine {

enum class WebResult : int { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
ENGINE_ENUM(WebResult, {"InProgress", WebResult::InProgress}, {"Success", WebResult::Success},
            {"ConnectionError", WebResult::ConnectionError}, {"ProtocolError", WebResult::ProtocolError},
            {"DataProcessingError", WebResult::DataProcessingError})

/// A GET into a file that runs in the background and is polled. Destroying it aborts the request and
/// leaves the file as far as it got.
class WebDownload {
public:
    /// The file starts empty. A body announced or found to be longer than `longest` bytes fails with
    /// `DataProcessingError`, and no more than `longest` of its bytes are written.
    WebDownload(std::string url, const Path& file, std::chrono::seconds timeLimit,
                std::int64_t longest = std::numeric_limits<std::int64_t>::max());

    WebResult result() const { return result_; }
    /// Why it failed. Read it only once `result` says so.
    const std::string& error() const { return error_; }
    std::int64_t downloadedBytes() const { return downloaded_; }
    /// From 0 to 1; stays 0 while the length is unknown.
    float progress() const;

private:
    WebResult fetch(const HttpRequest& request, std::stop_token stop);

    const std::int64_t longest_;
    std::ofstream file_;
    std::string error_;
    std::atomic<WebResult> result_ = WebResult::InProgress;
    std::atomic<std::int64_t> downloaded_ = 0, announced_ = 0;
    std::jthread worker_;  ///< last, so that it ends before what it uses goes
};

}  // namespace engine
