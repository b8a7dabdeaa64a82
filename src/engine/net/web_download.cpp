/*
 * Downloads an address into a file on a worker thread that the constructor starts. `fetch` runs
 * there: one handler judges the status and the announced length, the other counts and writes the
 * blocks, and what they leave behind decides the result once `httpGet` returns.
 */
#include "engine/net/web_download.h"

#include <algorithm>

namespace engine {

WebDownload::WebDownload(std::string url, const Path& file, std::chrono::seconds timeLimit, std::int64_t longest)
    : longest_(longest), file_(file, std::ios::binary | std::ios::trunc) {
    // Patience is set as well, because its default of 8 seconds would cut off a silent server
    // before a longer limit.
    HttpRequest request{.url = std::move(url), .patience = timeLimit, .timeLimit = timeLimit};
    worker_ = std::jthread([this, request](std::stop_token stop) { result_ = fetch(request, stop); });
}

float WebDownload::progress() const {
    const auto announced = static_cast<float>(announced_);
    // Stays at 0 when the server announces no length.
    return announced > 0 ? std::min(static_cast<float>(downloaded_) / announced, 1.0f) : 0;
}

WebResult WebDownload::fetch(const HttpRequest& request, std::stop_token stop) {
    int status = 0;
    bool tooLong = false;
    const auto accepted = [&] { return status >= 200 && status < 300; };
    HttpReceiver receiver;
    receiver.response = [&](const HttpResponse& response) {
        status = response.status;
        announced_ = response.contentLength.value_or(0);
        tooLong = accepted() && announced_ > longest_;
        return accepted() && !tooLong;
    };
    receiver.body = [&](std::string_view block) {
        // A body without a length is found out before the block that would take it past the bound.
        tooLong = std::ssize(block) > longest_ - downloaded_;
        // With a bound of 100 and 90 bytes downloaded, a block of 10 passes and one of 11 is
        // refused unwritten.
        if (tooLong) return false;
        downloaded_ += std::ssize(block);
        return file_.write(block.data(), std::ssize(block)).good();
    };
    const HttpResult ended = httpGet(request, receiver, stop);
    // Closing writes out what is still buffered, so a full disk may show only now; `fail` is
    // tested afterwards.
    file_.close();

    // The handlers' own findings come first, because a refusal returns from `httpGet` without any
    // text. A status of 0 means that no response was announced.
    if (status != 0 && !accepted()) {
        error_ = "HTTP " + std::to_string(status);
        return WebResult::ProtocolError;
    }
    if (tooLong) {
        error_ = "the file is longer than " + std::to_string(longest_) + " bytes";
        return WebResult::DataProcessingError;
    }
    if (file_.fail()) {
        error_ = "the file cannot be written";
        return WebResult::DataProcessingError;
    }
    error_ = ended.error;
    return ended.outcome == HttpOutcome::Complete ? WebResult::Success : WebResult::ConnectionError;
}

}  // namespace engine
