#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace game {

/// Finds, on a thread of its own, the first of some addresses whose GET answers 200.
class URLVerifier {
public:
    explicit URLVerifier(std::vector<std::string> url_group) : url_group_(std::move(url_group)) {}

    void Start();
    /// Done at once, with no address.
    void Abort();

    bool IsDone() const { return done_; }
    /// Empty until it is done, and when no address is good.
    std::string URL() const { return done_ ? url_ : ""; }

private:
    const std::vector<std::string> url_group_;
    std::string url_;
    std::atomic<bool> done_ = false;
    std::jthread thread_;
};

}  // namespace game
