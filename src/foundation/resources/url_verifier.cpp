#include "foundation/resources/url_verifier.h"

#include <algorithm>

#include "engine/net/http.h"
#include "foundation/resources/http_asy_download.h"

namespace game {

namespace {

bool answers(const std::string& url, std::stop_token stop) {
    int status = 0;
    HttpReceiver receiver;
    receiver.response = [&](const HttpResponse& response) {
        status = response.status;
        return false;
    };
    const HttpResult result =
        httpGet({.url = url, .patience = std::chrono::milliseconds(HttpAsyDownload::TIMEOUT_TIME)}, receiver, stop);
    if (status == httpStatus::Ok) return true;
    if (result.outcome == HttpOutcome::Stopped) return false;
    if (result.outcome == HttpOutcome::BadAddress) {
        Log::info(format("Verify WebException '{0}' {1}", url, result.error));
        return false;
    }

    const char* kind = result.outcome == HttpOutcome::TimedOut ? "Timeout" : "ConnectFailure";
    const std::string failure =
        status ? format("ProtocolError HTTP {0}", status) : format("{0} {1}", kind, result.error);
    Log::info(format("Verify WebException '{0}' code:{1}", url, failure));
    std::string line = "#ip# " + url + " ip ";
    for (const std::string& address : resolveHostOf(url, stop)) line += address + " ";
    Log::info(line);
    return false;
}

}  // namespace

void URLVerifier::Start() {
    if (thread_.joinable()) return;
    done_ = url_group_.empty();
    if (done_) return;
    thread_ = std::jthread([this](std::stop_token stop) {
        const auto good = std::ranges::find_if(url_group_, [&](const std::string& url) { return answers(url, stop); });
        url_ = good == url_group_.end() ? "" : *good;
        done_ = true;
    });
}

void URLVerifier::Abort() {
    thread_ = {};
    url_.clear();
    done_ = true;
}

}  // namespace game
