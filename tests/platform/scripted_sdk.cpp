/*
 * Plays the native SDK for the bridge: incoming calls are noted as requests or registrations, and
 * a test later sends the answers as JSON host messages. The _id_ copied from a request ties an
 * answer to it, and each message is followed by a frame that delivers it.
 */
#include "platform/scripted_sdk.h"

#include "support/frames.h"

namespace test {

using namespace game;

ScriptedSdk& ScriptedSdk::install() {
    struct ScriptedHost : HostCalls {
        std::shared_ptr<HostClass> findClass(std::string_view) override { return sdk; }
        std::shared_ptr<ScriptedSdk> sdk = std::make_shared<ScriptedSdk>();
    };
    auto host = std::make_unique<ScriptedHost>();
    // Taken before the host is moved away; the installed host keeps the SDK alive.
    ScriptedSdk& sdk = *host->sdk;
    HostCalls::install(std::move(host));
    return sdk;
}

std::vector<OrbiParam> ScriptedSdk::requestsOf(const std::string& api) const {
    std::vector<OrbiParam> found;
    for (const Request& request : requests) {
        if (request.api == api) found.emplace_back(request.json);
    }
    return found;
}

void ScriptedSdk::answer(const std::string& api, int code, const std::string& data) {
    const std::vector<OrbiParam> asked = requestsOf(api);
    // Without such a request the index wraps around and at throws. Callback registrations are
    // kept, so they can be answered repeatedly.
    answerRequest(asked.at(asked.size() - 1), code, data, api.starts_with("setCallback"));
}

void ScriptedSdk::answerRequest(const OrbiParam& request, int code, const std::string& data, bool keep) {
    send(format(R"({{"_id_":"{0}","_keep_":"{1}","code":{2},"msg":"said","data":{3}}})", request.get("_id_", ""), keep,
                code, data));
}

void ScriptedSdk::send(const std::string& text) {
    sendHostMessage(registrations.at(0).at(1), registrations.at(0).at(0), text);
    runFrames();
}

std::optional<std::string> ScriptedSdk::callText(std::string_view method, const Arguments& arguments) {
    if (broken || method != "invoke") throw std::runtime_error("the call broke");
    requests.push_back({arguments.at(0), arguments.at(1)});
    return {};
}

bool ScriptedSdk::callFlag(std::string_view method, const Arguments& arguments) {
    if (broken) throw std::runtime_error("the call broke");
    if (method == "isSupport") return !unsupported.contains(arguments.at(0));
    // Any flag call other than isSupport counts as a registration, whose two texts send needs.
    registrations.push_back(arguments);
    return true;
}

}  // namespace test
