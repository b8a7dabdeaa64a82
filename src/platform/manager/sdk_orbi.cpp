/*
 * Talks to the platform through `OrbiSDK` for start-up, sign-in and channel settings, and passes
 * the results to the manager. `ask` wraps a bridge answer into an `Answer`, from which the
 * handlers work. `preInit` learns the channel id, on which the feature switches, the account id
 * and the save folder depend, so a sign-in handled before that answer uses the fallback naming.
 * Login results arrive through the handler that `login` sets, and end in `onLoginCallBack` or, for
 * a failed logout, in `save`.
 */
#include "platform/manager/sdk_orbi.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>

#include "engine/base/hash.h"
#include "platform/bridge/orbi_sdk.h"

namespace game {

using State = SDKManager::SDKState;

bool SDKOrbi::Answer::success() const { return OrbiCode::isSucc(code); }

std::string SDKOrbi::Answer::describe(const std::string& heading) const {
    return format("{0}{1} {2}", heading, success(), msg);
}

// Handlers capture a bare `this`, so the weak pointer is tested before one runs. Texts the bridge
// leaves out become empty strings.
void SDKOrbi::ask(const std::string& api, OrbiParam param, AnswerHandler handler) {
    OrbiSDK::invoke(api, param,
                    [self = weak_from_this(), handler = std::move(handler)](int code, const OrbiText& msg,
                                                                            const OrbiText& dataStr) {
                        if (!self.expired()) handler({code, msg.value_or(""), OrbiParam(dataStr.value_or(""))});
                    });
}

void SDKOrbi::askAndLog(const std::string& api, OrbiParam param) {
    ask(api, std::move(param), [api](const Answer& answer) { Log::info(format("{0}{1}", api, answer.success())); });
}

bool SDKOrbi::isOffered(const std::string& api) {
    if (OrbiSDK::isSupport(api)) return true;
    Log::info(api + " 不支持");
    return false;
}

void SDKOrbi::preInit() {
    ask("getPlatformInfo", {}, [this](const Answer& answer) {
        if (!answer.success()) return;
        orbigid = answer.data.get("orbigid", "");
        orbipid = answer.data.get("orbipid", "");
        applyChannel();
    });
}

// A channel not listed here gets the notice board and support, and otherwise keeps the manager's
// own defaults.
void SDKOrbi::applyChannel() {
    SDKManager& m = *mng;
    m.enableBillboard = m.enableSupport = true;
    if (orbipid == pid_lmrl_android) {
        m.enableJiaqun = m.enableLuntan = m.enableReview = m.enableFeedback = m.enableHelp = true;
    } else if (orbipid == pid_ploven) {
        m.enableReview = m.enableReviewPanel2 = true;
        m.enableBeginPanel = false;
        m.splashImage = "splash1";
        m.enterImage = "login3.png";
    } else if (orbipid == pid_lmrl_ios) {
        m.enableReview = true;
        m.enableJiaqun = m.enableLuntan = m.enableHelp = m.enableCloudSave = false;
        m.splashImage = "splash1";
    } else if (orbipid == pid_diror) {
        m.enterImage = "login2.png";
    }
}

// For uid "42" this gives "A_42" on channel "1314", "diror_42" on "1" and, on an unlisted channel
// "7", "Orbi7_42".
std::string SDKOrbi::getAccount(const std::string& uid) const {
    if (orbipid == pid_lmrl_android) return "A_" + uid;
    if (orbipid == pid_ploven) return md5Hex(uid);
    if (orbipid == pid_lmrl_ios) return uid;
    if (orbipid == pid_diror) return "diror_" + uid;
    return format("Orbi{0}_{1}", orbipid, uid);
}

std::string SDKOrbi::getRcdPath(const std::string& uid) const {
    return orbipid == pid_ploven || orbipid == pid_diror ? getAccount(uid) : uid;
}

void SDKOrbi::init() {
    // Success is reported at once, without waiting for the channel that `preInit` asks for.
    mng->onInitCallback(true);
    preInit();
}

void SDKOrbi::login() {
    // The handler is set before the login starts, so that the result has somewhere to go.
    ask("setCallbackLoginState", {}, [this](const Answer& answer) { onLoginState(answer); });
    OrbiSDK::invoke("login");
}

void SDKOrbi::logout() { OrbiSDK::invoke("logout"); }

void SDKOrbi::onLoginState(const Answer& answer) {
    switch (answer.code) {
        case LoginStateCode::LOGIN_SUCC: return signIn(State::loginok, answer.data);
        case LoginStateCode::SWITCH_SUCC: return signIn(State::switchLogin, answer.data);
        case LoginStateCode::LOGOUT_SUCC: return signOut(State::logout);
        // Nothing changed on the platform: whoever was playing goes on, and a logout of the game's own stands.
        case LoginStateCode::LOGOUT_FAIL: return mng->save();
        default: return signOut(State::loginfail);
    }
}

void SDKOrbi::signIn(State state, const OrbiParam& user) {
    const std::string uid = user.get("uid", "");
    const std::string folder = getRcdPath(uid);
    // The id comes from the platform and becomes a directory name. Length is checked on the
    // folder, not the uid, since a prefix can lengthen it: "diror_" adds six characters.
    if (!isPlainName(uid) || folder.size() > NAME_MAX) {
        Log::warning("The sign-in is refused: the platform's user id cannot name a save folder");
        return signOut(State::loginfail);
    }
    mng->onLoginCallBack(state, getAccount(uid), uid, folder, user.get("name", ""), "", "", user.get("ext", ""));
}

void SDKOrbi::signOut(State state) { mng->onLoginCallBack(state, "", "", "", "", "", "", ""); }

bool SDKOrbi::IsFileLocked(const Path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // `LOCK_NB` makes a held lock fail at once instead of waiting. Closing the file releases the
    // lock taken here, so the answer holds only for the moment of the call.
    const bool locked = file < 0 || flock(file, LOCK_EX | LOCK_NB) != 0;
    if (file >= 0) close(file);
    if (locked) Log::info("file locked " + path.string());
    return locked;
}

}  // namespace game
