#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

/// The HTTP client. Its calls block, so they belong on a worker thread; the main thread uses `WebDownload`.
namespace engine {

namespace httpStatus {
inline constexpr int Ok = 200, PartialContent = 206, NotModified = 304, Forbidden = 403, NotFound = 404,
                     MethodNotAllowed = 405, RangeNotSatisfiable = 416;
}

struct HttpRequest {
    std::string url;                              ///< http or https
    std::optional<std::int64_t> ifModifiedSince;  ///< Unix seconds
    std::optional<std::int64_t> rangeFrom;        ///< asks for the bytes from this offset on
    /// The longest wait for the response, and then for each further piece of its body.
    std::chrono::milliseconds patience{8000};
    /// For the whole exchange; zero is no limit.
    std::chrono::milliseconds timeLimit{0};
};

struct HttpResponse {
    int status = 0;
    std::optional<std::int64_t> contentLength;
    std::optional<std::int64_t> lastModified;  ///< Unix seconds
};

/// Either handler ends the exchange by answering false. Neither may throw.
struct HttpReceiver {
    /// Once, before any of the body, whatever the status.
    std::function<bool(const HttpResponse&)> response;
    std::function<bool(std::string_view block)> body;
};

enum class HttpOutcome {
    Complete,    ///< the whole body arrived
    Declined,    ///< a handler answered false
    Stopped,     ///< through the stop token
    TimedOut,    ///< patience or the time limit ran out
    BadAddress,  ///< the request never went out
    Broken,      ///< no connection, no HTTP, or a body short of its announced length
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Complete;
    std::string error;  ///< in words, for the last three outcomes
};

/// One GET on a connection of its own, following redirects. Returns promptly once `stop` is requested.
HttpResult httpGet(const HttpRequest& request, const HttpReceiver& receiver, std::stop_token stop = {});

/// A relative file name as part of an address: slashes stay, other special bytes are percent-encoded.
std::string escapeUrlPath(std::string_view name);
/// The numeric addresses of an address's host; empty when it has none or `stop` is requested.
std::vector<std::string> resolveHostOf(const std::string& url, std::stop_token stop = {});

/// A time in the form of the Last-Modified header, and back.
std::string formatHttpDate(std::int64_t unixSeconds);
std::optional<std::int64_t> parseHttpDate(const std::string& text);

}  // namespace engine
