/*
 * Connects the screens to one platform object. Requests go down to currentSDK, and its answers
 * come back through the callback methods, which store them in public fields. created has to run
 * before a request is forwarded, because it makes the platform. The login is kept between runs
 * through one table that both load and _save walk.
 */
#include "platform/manager/sdk_manager.h"

#include "engine/base/preferences.h"
#include "engine/base/settings.h"
#include "platform/manager/sdk_orbi.h"

namespace game {
namespace {

// Ties a preferences key to a member of the manager, so that reading and writing use the same
// pairs.
struct StoredField {
    const char* key;
    std::string SDKManager::*field;
    std::string fallback;
};

// A field added here is both restored and saved. login_uidRaw, login_rcdpath and login_ext are not
// listed, so load leaves them alone and a sign-in has to fill them.
std::vector<StoredField> storedFields() {
    return {{"login_userid", &SDKManager::login_userid, "dev"},
            {"login_nick", &SDKManager::login_nick, "dev"},
            {"login_type", &SDKManager::login_type, ""},
            {"login_accesstoken", &SDKManager::login_accesstoken, Settings::text("defaultAccessToken")},
            {"login_username", &SDKManager::login_username, "dev"}};
}

}  // namespace

SDKManager::SDKManager() : login_accesstoken(Settings::text("defaultAccessToken")) {}

void SDKManager::created() { InitializeSDK(); }

void SDKManager::InitializeSDK() {
    auto sdk = std::make_shared<SDKOrbi>(*this);
    // Set before preInit, so a call that comes back into the manager during preInit finds the
    // platform in place.
    currentSDK = sdk;
    sdk->preInit();
}

void SDKManager::frame() {
    // Several save() calls within one frame lead to a single write.
    if (std::exchange(needsave, false)) _save();
}

std::string SDKManager::xieyiurl1() { return Settings::text("userAgreementUrl"); }
std::string SDKManager::xieyiurl2() { return Settings::text("privacyPolicyUrl"); }
std::string SDKManager::gongxiangqingdanurl() { return Settings::text("sharedDataUrl"); }
std::string SDKManager::filingRegistryUrl() { return Settings::text("filingRegistryUrl"); }

void SDKManager::load() {
    for (const auto& [key, field, fallback] : storedFields()) this->*field = Preferences::getString(key, fallback);
}

void SDKManager::_save() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const StoredField& stored : storedFields()) entries.emplace_back(stored.key, this->*stored.field);
    Preferences::setStrings(entries);
}

std::string SDKManager::UIDRaw() const {
    // Cuts at the first underscore: "ab_12_3" gives "12_3". An id without one, or with nothing
    // after it such as "ab_", is returned whole.
    const std::size_t mark = login_userid.find('_');
    return mark != std::string::npos && mark + 1 < login_userid.size() ? login_userid.substr(mark + 1) : login_userid;
}

void SDKManager::initSDK() { currentSDK->init(); }

void SDKManager::login() {
    // Set before the call, so that a platform answering at once is not overwritten.
    state = SDKState::login;
    currentSDK->login();
}

void SDKManager::logout() {
    currentSDK->logout();
    // This only raises a flag, so the write at the next frame already contains the "-" assigned
    // below.
    save();
    login_userid = "-";
    state = SDKState::logout;
}

void SDKManager::loadBillboardState() {
    Log::info("loadBillboardState " + enumName(state_loadBillboardState));
    // A query that is running, or whose answer has not been taken yet, blocks a new one.
    if (state_loadBillboardState != enumSDKState::none) return;
    state_loadBillboardState = enumSDKState::progress;
    currentSDK->loadBillboardState();
}

void SDKManager::openBillboard() {
    state_openBillboard = enumSDKState::progress;
    currentSDK->openBillboard();
}

void SDKManager::log_selServer(const std::string& roleid, int lv, int serverid) {
    currentSDK->log_selServer(roleid, lv, serverid);
}

void SDKManager::log_createRole(const std::string& roleid, const std::string& rolename, int serverid,
                                const std::string& servername) {
    currentSDK->log_createRole(roleid, rolename, serverid, servername);
}

void SDKManager::log_enterGame(const std::string& roleid, const std::string& rolename, int lv, int serverid,
                               const std::string& servername) {
    currentSDK->log_enterGame(roleid, rolename, lv, serverid, servername);
}

void SDKManager::onInitCallback(bool isSuccess) { state = isSuccess ? SDKState::initok : SDKState::initfail; }

void SDKManager::onLoginCallBack(SDKState st, std::string uid, std::string uidraw, std::string rcdPath,
                                 std::string uname, std::string token, std::string nick, std::string ext) {
    login_userid = std::move(uid);
    login_uidRaw = std::move(uidraw);
    login_rcdpath = std::move(rcdPath);
    login_username = std::move(uname);
    login_accesstoken = std::move(token);
    login_nick = std::move(nick);
    login_ext = std::move(ext);
    // The callback brings no type, so one restored from an earlier login must not stay with the
    // new account.
    login_type.clear();
    if (st == SDKState::switchLogin) isSwitch = true;
    // Changed after the account fields, so whoever sees the new state finds the account that
    // belongs to it.
    state = st;
    save();
}

void SDKManager::onLoadBillboardStateCallback(bool unread) {
    state_loadBillboardState = enumSDKState::ok;
    billBoardUnread = unread;
}

}  // namespace game
