/*
 * Answers the game's SDK calls on the machine itself, from a table that maps each api name to a
 * handler. `callText` turns a call into a request, `invoke` runs the handler, and `answer` sends
 * the outcome as a JSON message to the object and method that `setCallbackDefault` named. Sign-in
 * news goes out separately, under the id that the login state api left. The cloud handlers work
 * only with the session and user id which that news carried.
 */
#include "desktop/local_sdk.h"

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
namespace {

// `Switched` and `LoggedOut` go only to the login state callback; calls themselves end in
// `Succeeded` or `Failed`.
enum AnswerCode { Failed = -1, Succeeded = 1, Switched = 3, LoggedOut = 5 };

constexpr char LoginStateApi[] = "setCallbackLoginState";
constexpr char PlatformInfoApi[] = "getPlatformInfo";

struct Answer {
    std::string api, id, keep;
    int code = Failed;
    std::string msg;
    OrderedMap<std::string, std::string> data;

    void fields(Fields& f) {
        f("_api_", api);
        f("_id_", id);
        f("_keep_", keep);
        ENGINE_FIELDS(f, code, msg, data);
    }
};

[[noreturn]] void throwNoMethod(std::string_view method) {
    throw std::runtime_error(format("The SDK has no such method {0}", method));
}

}  // namespace

struct LocalSdk::Request {
    /// Empty when the parameter is missing.
    std::string operator[](const std::string& key) const { return parameters.contains(key) ? parameters.at(key) : ""; }

    std::string api;
    Texts parameters;
};

LocalSdk::LocalSdk(Path cloudFolder) : cloud_(std::move(cloudFolder)) {
    apis_[PlatformInfoApi] = [](const Request&) {
        const std::string channel = Settings::text("localPlatformId");
        return Texts{{"orbigid", Settings::text("sdkGameId")}, {"orbipid", channel}, {"orbipidraw", channel}};
    };
    apis_[LoginStateApi] = [this](const Request& request) {
        // Kept for later: each sign-in, switch and sign-out answers under this id.
        loginStateId_ = request["_id_"];
        return Texts();
    };
    apis_["login"] = [this](const Request&) { return signIn(Succeeded); };
    apis_["switchUser"] = [this](const Request&) { return signIn(Switched); };
    apis_["logout"] = [this](const Request&) { return signOut(); };
    for (const char* api : {"logLoginFinish", "logSelectServer", "logCreateRole", "logRoleLevel", "logEnterGame"}) {
        apis_[api] = [](const Request& request) {
            Log::info(format("Platform analytics: {0} {1}", request.api, toJson(request.parameters)));
            return Texts();
        };
    }
    offerCloud();
}

void LocalSdk::offerCloud() {
    apis_["Lumar_saveGameData"] = [this](const Request& request) {
        // `authorised` throws before anything is stored, and `invoke` turns that into a failed
        // answer.
        const LocalCloud::File file{.space = request["namespace"],
                                    .customName = request["customName"],
                                    .customData = request["customData"],
                                    .uid = authorised(request),
                                    .roleId = request["roleId"]};
        return Texts{{"saveId", cloud_.save(file, request["filePath"])}};
    };
    apis_["Lumar_getGameData"] = [this](const Request& request) {
        return Texts{{"result", toJson(cloud_.list(authorised(request)))}};
    };
    apis_["Lumar_deleteGameData"] = [this](const Request& request) {
        cloud_.remove(authorised(request), request["saveId"]);
        return Texts();
    };
}

std::optional<std::string> LocalSdk::callText(std::string_view method, const Arguments& arguments) {
    if (method != "invoke" || arguments.size() != 2) throwNoMethod(method);
    // The parameters are parsed before `invoke` enters its try block, so an exception from parsing
    // goes to the caller, not into an answer.
    return invoke({arguments[0], fromJson<Texts>(arguments[1])});
}

bool LocalSdk::callFlag(std::string_view method, const Arguments& arguments) {
    if (method == "isSupport" && arguments.size() == 1) return apis_.contains(arguments[0]);
    if (method != "setCallbackDefault" || arguments.size() != 2) throwNoMethod(method);
    answerMethod_ = arguments[0];
    answerObject_ = arguments[1];
    return true;
}

std::optional<std::string> LocalSdk::invoke(const Request& request) {
    try {
        const auto api = apis_.find(request.api);
        if (api == apis_.end()) throw std::runtime_error("not supported on a desktop");
        // A login sends its login state message from inside the handler, ahead of its own answer.
        const Texts data = api->second(request);
        // Registering the callback gets no success answer, because its id is reserved for login
        // news.
        if (request.api != LoginStateApi) answer(request.api, request["_id_"], Succeeded, "succ", data);
        // The platform info is also returned directly; for other calls the result is only in the
        // message.
        if (request.api == PlatformInfoApi) return toJson(data);
    } catch (const std::exception& failure) {
        answer(request.api, request["_id_"], Failed, failure.what());
    }
    return {};
}

void LocalSdk::answer(const std::string& api, const std::string& id, int code, std::string msg, Texts data) const {
    // Dropped when there is no id or no object to receive it. A login before the login state api
    // was called thus signs in without any news of it.
    if (id.empty() || answerObject_.empty()) return;
    // The login state id can be answered more than once, so it alone is marked to be kept.
    const Answer answer{api, id, api == LoginStateApi ? "true" : "false", code, std::move(msg), std::move(data)};
    sendHostMessage(answerObject_, answerMethod_, toJson(answer));
}

LocalSdk::Texts LocalSdk::signIn(int code) {
    uid_ = Settings::text("localUserId");
    // A new session each time, so requests that carry an earlier one are refused.
    session_ = unguessableToken();
    answer(LoginStateApi, loginStateId_, code, "succ",
           {{"uid", uid_}, {"name", Settings::text("localUserName")}, {"ext", session_}});
    return {};
}

LocalSdk::Texts LocalSdk::signOut() {
    uid_.clear();
    session_.clear();
    answer(LoginStateApi, loginStateId_, LoggedOut, "logout succ");
    return {};
}

const std::string& LocalSdk::authorised(const Request& request) const {
    // After a sign-out the session is empty, and so is a missing `state`; without the first test
    // the two would match.
    if (session_.empty() || request["state"] != session_ || request["uid"] != uid_)
        throw std::runtime_error("not signed in");
    return uid_;
}

}  // namespace engine
