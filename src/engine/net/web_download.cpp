#include "engine/net/web_download.h"

#include <algorithm>

namespace engine {

WebDownload::WebDownload(std::string url, const Path& file, std::chrono::seconds timeLimit)
    : file_(file, std::ios::binary | std::ios::trunc) {
    HttpRequest request{.url = std::move(url), .patience = timeLimit, .timeLimit = timeLimit};
    worker_ = std::jthread([this, request](std::stop_token stop) { result_ = fetch(request, stop); });
}

float WebDownload::progress() const {
    const auto announced = static_cast<float>(announced_);
    return announced > 0 ? std::min(static_cast<float>(downloaded_) / announced, 1.0f) : 0;
}

WebResult WebDownload::fetch(const HttpRequest& request, std::stop_token stop) {
    int status = 0;
    const auto accepted = [&] { return status >= 200 && status < 300; };
    HttpReceiver receiver;
    receiver.response = [&](const HttpResponse& response) {
        status = response.status;
        announced_ = response.contentLength.value_or(0);
        return accepted();
    };
    receiver.body = [&](std::string_view block) {
        downloaded_ += std::ssize(block);
        return file_.write(block.data(), std::ssize(block)).good();
    };
    const HttpResult ended = httpGet(request, receiver, stop);
    file_.close();

    if (status != 0 && !accepted()) {
        error_ = "HTTP " + std::to_string(status);
        return WebResult::ProtocolError;
    }
    if (file_.fail()) {
        error_ = "the file cannot be written";
        return WebResult::DataProcessingError;
    }
    error_ = ended.error;
    return ended.outcome == HttpOutcome::Complete ? WebResult::Success : WebResult::ConnectionError;
}

}  // namespace engine
