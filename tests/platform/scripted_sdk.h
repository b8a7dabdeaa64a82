#pragma once

#include <set>

#include "engine/host/host_calls.h"
#include "platform/bridge/orbi_sdk.h"

namespace test {

/// A native SDK that notes every request and answers only when the test says so.
class ScriptedSdk : public engine::HostClass {
public:
    /// Before the bridge's first use.
    static ScriptedSdk& install();

    /// The parameters of the requests of one api, oldest first.
    std::vector<game::OrbiParam> requestsOf(const std::string& api) const;
    /// Answers the latest request of an api and runs the frame that delivers the answer.
    void answer(const std::string& api, int code, const std::string& data = "null");
    void answerRequest(const game::OrbiParam& request, int code, const std::string& data = "null", bool keep = false);
    /// Sends any text the way answers go, and runs a frame.
    void send(const std::string& text);

    std::optional<std::string> callText(std::string_view method, const Arguments& arguments) override;
    bool callFlag(std::string_view method, const Arguments& arguments) override;

    struct Request {
        std::string api, json;
    };
    std::vector<Request> requests;
    std::vector<Arguments> registrations;
    std::set<std::string> unsupported;
    bool broken = false;  ///< every call throws
};

}  // namespace test
