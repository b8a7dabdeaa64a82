/*
 * Runs blocking GETs through libcurl, with helpers for paths, host lookups and HTTP dates.
 * `Exchange::run` alternates between letting the library work and sleeping until there is traffic,
 * a stop request or no patience left. The library calls `receiveHeadLine` and `receive` from
 * inside that loop, on the calling thread, so the flags they share with it need no lock. The
 * receiver hears of the response through `announce`, from whichever comes first: the loop, the
 * first block of the body, or `finish`, which also turns the library's result into an outcome.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <netdb.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long MostRedirects = 10;
constexpr long ReceiveBufferBytes = 256 << 10;
constexpr std::chrono::milliseconds LookupPoll{10};

// Makes a deleter without state out of a C release function. `std::unique_ptr` does not call it
// for a null handle.
template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

/// Neither an interim response nor a redirect, which another follows.
bool isLastResponse(int status) { return status / 100 == 2 || status == httpStatus::NotModified || status >= 400; }

/// One GET. It goes through the multi interface because that can be woken from another thread.
class Exchange {
public:
    Exchange(const HttpRequest& request, const HttpReceiver& receiver) : request_(request), receiver_(receiver) {
        configure();
        curl_multi_add_handle(multi_.get(), easy_.get());
    }
    // The library wants the easy handle detached before either handle is cleaned up, and the
    // members are destroyed only after this body has run.
    ~Exchange() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

    HttpResult run(std::stop_token stop) {
        // Cuts the poll below short when another thread requests the stop. A wakeup that arrives
        // between two polls is not lost, because it makes the next poll return at once.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
        while (!stop.stop_requested()) {
            int running = 0;
            const CURLMcode state = curl_multi_perform(multi_.get(), &running);
            if (state != CURLM_OK) return {HttpOutcome::Broken, curl_multi_strerror(state)};
            if (running == 0) return finish();
            // The head can be complete long before the first block of the body, so the receiver
            // may decline here without waiting for one.
            if (headEnded_ && !announce()) return {HttpOutcome::Declined};

            // Patience counts from the last sign of life in `heard_`. Rounding up keeps a
            // remainder of 0.4 ms from becoming a poll of 0 ms, which would spin: it waits 1 ms
            // instead.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(heard_ + request_.patience - Clock::now());
            if (left.count() <= 0) return {HttpOutcome::TimedOut, "the server stayed silent"};
            curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(left.count()), nullptr);
        }
        return {HttpOutcome::Stopped};
    }

private:
    void set(CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); }

    // The list is released first because appending returns its head again; if it were still owned,
    // `reset` would free the very list it is given.
    void addHeader(const std::string& line) { headers_.reset(curl_slist_append(headers_.release(), line.c_str())); }

    void configure() {
        // As plain headers, because the library's own options for these two would judge the answer for us.
        if (request_.ifModifiedSince) addHeader("If-Modified-Since: " + formatHttpDate(*request_.ifModifiedSince));
        if (request_.rangeFrom) addHeader(fmt::format("Range: bytes={}-", *request_.rangeFrom));
        // The handles last for one exchange only, so a connection kept open could not be used
        // again.
        addHeader("Connection: close");
        set(CURLOPT_HTTPHEADER, headers_.get());

        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, MostRedirects);
        // Keeps a proxy set in the environment out of loopback requests. The colon in the test
        // stops a longer host name that merely begins with these digits from matching.
        if (request_.url.starts_with("http://127.0.0.1:")) set(CURLOPT_NOPROXY, "127.0.0.1");
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeLimit.count()));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_QUICK_EXIT, 1L);  // a stop does not wait for a name lookup
        set(CURLOPT_FILETIME, 1L);
        set(CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
        set(CURLOPT_ERRORBUFFER, error_);
        set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_HEADERFUNCTION, &Exchange::receiveHeadLine);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Exchange::receive);
    }

    static std::size_t receiveHeadLine(char* bytes, std::size_t, std::size_t count, void* exchange) {
        auto& self = *static_cast<Exchange*>(exchange);
        const std::string_view line(bytes, count);
        // A blank line closes every head, including those of redirects. With a 302 followed by a
        // 200, only the second blank line counts. A 3xx that leads nowhere is not caught here;
        // `receive` or `finish` announces it.
        if ((line == "\r\n" || line == "\n") && isLastResponse(self.status())) {
            self.headEnded_ = true;
            self.heard_ = Clock::now();
        }
        return count;
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* exchange) {
        auto& self = *static_cast<Exchange*>(exchange);
        // Announcing first guarantees that the receiver knows the status before it sees any of the
        // body. `declined_` lets `finish` tell a refusal from other failures, since the library
        // reports both as errors.
        self.declined_ = !self.announce() || (self.receiver_.body && !self.receiver_.body({bytes, count}));
        // Taken after the handler has run, so a slow receiver does not use up the server's
        // patience.
        self.heard_ = Clock::now();
        return self.declined_ ? CURL_WRITEFUNC_ERROR : count;
    }

    std::optional<std::int64_t> number(CURLINFO which) const {
        curl_off_t value = -1;
        curl_easy_getinfo(easy_.get(), which, &value);
        // The library answers -1 for a length or time that the server did not give.
        return value < 0 ? std::nullopt : std::optional<std::int64_t>(value);
    }

    int status() const {
        long code = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    bool announce() {
        // Marked before the handler is called, so it runs once. Later calls answer true even after
        // a refusal, so the caller that gets the false has to end the exchange.
        if (std::exchange(announced_, true) || !receiver_.response) return true;
        return receiver_.response({status(), number(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), number(CURLINFO_FILETIME_T)});
    }

    HttpResult finish() {
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(multi_.get(), &queued);
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        // A response without a byte of body has not been announced yet.
        const bool answered = headEnded_ || code == CURLE_OK;
        // Checked before the code, because a refusal in `receive` arrives as a write error. A
        // response whose head was complete is announced even if the transfer broke afterwards.
        if (declined_ || (answered && !announce())) return {HttpOutcome::Declined};

        // The buffer has the more precise message, but the library does not fill it for every
        // error.
        const std::string error = *error_ ? error_ : curl_easy_strerror(code);
        switch (code) {
            case CURLE_OK: return {HttpOutcome::Complete};
            case CURLE_OPERATION_TIMEDOUT: return {HttpOutcome::TimedOut, error};
            case CURLE_URL_MALFORMAT: return {HttpOutcome::BadAddress, error};
            default: return {HttpOutcome::Broken, error};
        }
    }

    const HttpRequest& request_;
    const HttpReceiver& receiver_;
    // Members are destroyed in reverse order, so `easy_` goes before the header list and the error
    // buffer that it points to.
    char error_[CURL_ERROR_SIZE] = {};
    Owned<curl_slist, curl_slist_free_all> headers_;
    Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
    Owned<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
    Clock::time_point heard_ = Clock::now();
    bool headEnded_ = false, announced_ = false, declined_ = false;
};

// Blocks for as long as the system's resolver does. A failure to parse or look up gives an empty
// list.
std::vector<std::string> lookUpHostOf(const std::string& url) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* name = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &name, 0) != CURLUE_OK) return {};
    const Owned<char, curl_free> host(name);

    // Without a fixed socket type, each address would be listed once for every type.
    const addrinfo wanted{.ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.get(), nullptr, &wanted, &first) != 0) return {};
    const Owned<addrinfo, freeaddrinfo> list(first);

    std::vector<std::string> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
            addresses.emplace_back(text);
        }
    }
    return addresses;
}

}  // namespace

HttpResult httpGet(const HttpRequest& request, const HttpReceiver& receiver, std::stop_token stop) {
    // The library's global setup has to be finished before any handle is made, so workers that
    // arrive together wait here for the first.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
        return {HttpOutcome::BadAddress, "not an HTTP address"};
    }
    return Exchange(request, receiver).run(std::move(stop));
}

std::string escapeUrlPath(std::string_view name) {
    constexpr std::string_view Plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/";
    std::string escaped;
    for (char c : name) {
        // Works byte by byte: a space becomes %20 and a two-byte UTF-8 letter becomes two escapes.
        // A percent sign is escaped too, so a name must not be escaped beforehand.
        escaped +=
            Plain.find(c) != Plain.npos ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::vector<std::string> resolveHostOf(const std::string& url, std::stop_token stop) {
    // A lookup cannot be interrupted, only left behind.
    std::packaged_task task([url] { return lookUpHostOf(url); });
    auto addresses = task.get_future();
    // The task owns its copy of the address and shares its result with the future, so the thread
    // can outlive this call without touching anything of the caller's.
    std::thread(std::move(task)).detach();
    while (addresses.wait_for(LookupPoll) != std::future_status::ready) {
        if (stop.stop_requested()) return {};
    }
    return addresses.get();
}

// 0 gives "Thu, 01 Jan 1970 00:00:00 GMT". Earlier times are raised to that, and later ones are
// held to the last second with a four-digit year.
std::string formatHttpDate(std::int64_t unixSeconds) {
    constexpr std::int64_t EndOfYear9999 = 253402300799;
    const std::tm moment =
        fmt::gmtime(static_cast<std::time_t>(std::clamp<std::int64_t>(unixSeconds, 0, EndOfYear9999)));
    return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", moment);
}

std::optional<std::int64_t> parseHttpDate(const std::string& text) {
    const std::time_t seconds = curl_getdate(text.c_str(), nullptr);
    // -1 is the library's answer to text it cannot read, so times before 1970 count as unreadable
    // too.
    return seconds < 0 ? std::nullopt : std::optional<std::int64_t>(seconds);
}

}  // namespace engine
