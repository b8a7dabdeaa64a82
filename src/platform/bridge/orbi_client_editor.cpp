#include "platform/bridge/orbi_client_editor.h"

#include "engine/base/hash.h"
#include "engine/base/settings.h"
#include "foundation/prelude.h"
#include "platform/bridge/orbi_invoker.h"
#include "platform/bridge/orbi_util.h"

namespace game {
namespace {

constexpr int Success = 1;

std::string getTag(int code) {
    switch (code) {
        case -2: return "cancel";
        case -1: return "fail";
        case Success: return "succ";
        default: return std::to_string(code);
    }
}

std::string asAscii(std::string_view text) {
    std::string ascii;
    for (char32_t character : decodeUtf8(text)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return ascii;
}

bool hasCode(std::string_view json) {
    try {
        return OrbiParam(json).get("code").has_value();
    } catch (const ReadError&) {
        return false;
    }
}

/// The error lines do not quote the request: it is a login server's answer and may hold a token.
void setOauthData(const OrbiParam& request) {
    const OrbiText oauthData = request.get("oauthData");
    if (!oauthData) {
        OrbiUtil::LogError("setOauthData参数错误，oauthData没传值");
    } else if (!hasCode(*oauthData)) {
        OrbiUtil::LogError(
            "setOauthData 接口 oauthData 参数的值解析错误，请原样回传服务端http登录验证接口返回的字符串，不用拆散重组");
    }
}

}  // namespace

OrbiSDKClientEditorImpl::OrbiSDKClientEditorImpl() {
    _platformInfo.put("orbigid", Settings::text("sdkGameId")).put("orbipid", "0").put("orbipidraw", "0");
    _platformInfo.put("orbiptag", "demo").put("orbiptagraw", "demo");
    _platformInfo.put("channelOrbi", "Kavo_demo").put("channelSY", "270");
    _deviceInfo.put("deviceId", "PC_1234888").put("deviceName", "Editor").put("deviceType", "pc");
    _deviceInfo.put("sdkVersion", "3.0.0.0").put("osVersion", "1.0").put("networkName", "WIFI");
    _deviceInfo.put("operatorName", "未知").put("packageName", "未知");

    _operations["getPlatformInfo"] = [this](OrbiParam&) { return _platformInfo.toJson(); };
    _operations["getDeviceInfo"] = [this](OrbiParam&) { return _deviceInfo.toJson(); };
    offer("setCallbackInitState",
          [this](OrbiParam& request) { doCallback(request.put(OrbiKey::Keep, "true"), Success, getTag(Success)); });
    offer("setOauthData", setOauthData);
    offerLogin();

    offerChosenOutcome("checkUpdate", UpdateStateCode::NO_UPDATE, "no update");
    offerChosenOutcome("showExitDialog", ExitDialogCode::SHOW_CUSTOM_EXIT_DIALOG, "显示游戏的自定义退出对话框");
    offerChosenOutcome("release", Success, "release succ");

    offerCheckedLog("logLoginFinish", {"uid"});
    offerCheckedLog("logSelectServer", {"serverId"});
    offerCheckedLog("logCreateRole", {"roleId", "roleName", "serverId", "serverName"});
    offerCheckedLog("logRoleLevel", {"roleLevel", "serverId"});
    offerCheckedLog("logEnterGame", {"roleId", "roleName", "roleLevel", "serverId", "serverName"});
}

const OrbiSDKClientEditorImpl::Operation* OrbiSDKClientEditorImpl::find(const std::string& apiName) const {
    const auto found = _operations.find(apiName);
    return found != _operations.end() ? &found->second : nullptr;
}

void OrbiSDKClientEditorImpl::offer(const std::string& apiName, std::function<void(OrbiParam&)> action) {
    _operations[apiName] = [action = std::move(action)](OrbiParam& request) {
        action(request);
        return OrbiText();
    };
}

void OrbiSDKClientEditorImpl::offerLogin() {
    offer("setCallbackLoginState",
          [this](OrbiParam& request) { _paramLoginState = request.put(OrbiKey::Keep, "true"); });
    offer("login", [this](OrbiParam& request) {
        const int code = request.get("code", LoginStateCode::LOGIN_SUCC);
        doCallback(_paramLoginState, code, request.get("msg", getTag(code)), getLoginUserData(request, "u_001"));
    });
    offer("switchUser", [this](OrbiParam& request) {
        doCallback(_paramLoginState, LoginStateCode::SWITCH_SUCC, "switch succ", getLoginUserData(request, "u_002"));
    });
    offer("logout", [this](OrbiParam&) { doCallback(_paramLoginState, LoginStateCode::LOGOUT_SUCC, "logout succ"); });
}

void OrbiSDKClientEditorImpl::offerChosenOutcome(const std::string& apiName, int usualCode, std::string usualMsg) {
    offer(apiName, [=, this](OrbiParam& request) {
        const int code = request.get("code", usualCode);
        doCallback(request, code, request.get("msg", code == usualCode ? usualMsg : getTag(code)));
    });
}

void OrbiSDKClientEditorImpl::offerCheckedLog(const std::string& apiName, std::vector<std::string> requiredKeys) {
    offer(apiName, [=](OrbiParam& request) {
        for (const std::string& key : requiredKeys) {
            if (!request.get(key, "").empty()) continue;
            OrbiUtil::LogError(format("调用错误！接口 {0} 的参数 {1} 为空，请传正式值！", apiName, key));
        }
    });
}

void OrbiSDKClientEditorImpl::doCallback(const OrbiParam& request, int code, std::string msg,
                                         std::shared_ptr<OrbiParam> data) {
    OrbiResult result;
    result.code = code;
    result.msg = std::move(msg);
    result.data = std::move(data);
    result.put(OrbiKey::Id, request.get(OrbiKey::Id)).put(OrbiKey::Keep, request.get(OrbiKey::Keep));
    if (_invoker) _invoker->onCallbackDefault(result.toJson());
}

std::shared_ptr<OrbiParam> OrbiSDKClientEditorImpl::getLoginUserData(const OrbiParam& request,
                                                                     const std::string& defaultUid) const {
    std::string uid = request.get("uid", "");
    if (uid.empty()) uid = defaultUid;

    auto user = std::make_shared<OrbiParam>();
    user->put("uid", uid).put("name", request.get("name"));
    auto ext = std::make_shared<OrbiParam>(*user);
    ext->put("token", md5Hex(asAscii(uid + request.get("name", ""))));
    ext->put("orbipid", _platformInfo.get("orbipid")).put("orbigid", _platformInfo.get("orbigid"));
    user->putObj("ext", {ext});
    return user;
}

OrbiText OrbiSDKClientEditor::invoke(const std::string& apiName, const std::string& json) {
    const auto* operation = _impl.find(apiName);
    if (!operation) {
        OrbiUtil::LogError(format("调用取消，OrbiSDK在Editor无 {0} 功能，需打Android/iOS包才有", apiName));
        return {};
    }
    OrbiParam request(json);
    return (*operation)(request);
}

}  // namespace game
