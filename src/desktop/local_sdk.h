#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "desktop/local_cloud.h"
#include "engine/host/host_calls.h"

namespace engine {

/// Stands in for the facade class of the publisher's native SDK: the same three static calls, answered
/// by host message between frames.
///
/// It signs in the user of the settings "localUserId" and "localUserName" on the channel
/// "localPlatformId", keeps cloud saves in a folder and logs analytics. It supports nothing else, and
/// answers any other request with a failure.
class LocalSdk : public HostClass {
public:
    explicit LocalSdk(Path cloudFolder);
    LocalSdk(LocalSdk&&) = delete;

    std::optional<std::string> callText(std::string_view method, const Arguments& arguments) override;
    bool callFlag(std::string_view method, const Arguments& arguments) override;

private:
    using Texts = OrderedMap<std::string, std::string>;
    struct Request;
    /// Gives the data of a successful answer, or throws.
    using Api = std::function<Texts(const Request&)>;

    std::optional<std::string> invoke(const Request& request);
    void answer(const std::string& api, const std::string& id, int code, std::string msg, Texts data = {}) const;

    Texts signIn(int code);
    Texts signOut();
    /// The signed-in user, when the request is theirs; throws otherwise.
    const std::string& authorised(const Request& request) const;
    void offerCloud();

    std::map<std::string, Api> apis_;
    LocalCloud cloud_;
    std::string answerMethod_, answerObject_;
    std::string loginStateId_;   ///< of the registration for login states
    std::string uid_, session_;  ///< empty while nobody is signed in
};

}  // namespace engine
