/*
 * Sends requests to one channel's own functions and translates the codes of their answers, leaving
 * message and data unchanged. It also fetches the platform's raw channel id on demand and
 * remembers it for later checks.
 */
#include "platform/bridge/special_api.h"

#include "platform/bridge/orbi_sdk.h"
#include "platform/bridge/orbi_types.h"

namespace game {
namespace {

OrbiBack withRawCode(OrbiBack callback) {
    // The wrapper owns the callback, since the answer may come after the caller's function has
    // returned.
    return [callback = std::move(callback)](int code, const OrbiText& msg, const OrbiText& dataStr) {
        if (callback) callback(SpecialApiUtil::GetRawSpecialCode(code), msg, dataStr);
    };
}

}  // namespace

bool SpecialApiUtil::IsOrbiPidRaw(const OrbiText& pid) {
    // Absent and empty both mean that the id is still unknown, so the next call asks again.
    if (_orbipidraw.value_or("").empty()) {
        _orbipidraw = PlatformInfo(OrbiSDK::invoke("getPlatformInfo").value_or("")).orbipidraw;
    }
    // This compares optionals: an absent value equals only another absent one, not an empty text.
    return _orbipidraw == pid;
}

// So -2 becomes 2, -1 becomes 1 and 1 becomes 0. Other codes pass unchanged, 0 among them, so the
// result cannot be mapped back.
int SpecialApiUtil::GetRawSpecialCode(int code) {
    switch (code) {
        case -2: return 2;
        case -1: return 1;
        case 1: return 0;
        default: return code;
    }
}

std::string SpecialApiKavojm::AssiFunc::getNameById(int id) {
    switch (id) {
        case SHARE_GAME: return "分享游戏";
        case SHARE_IMG: return "分享图片";
        case NOTICE: return "通知";
        case SHOW_PIC: return "图片";
        case SHOW_OCS: return "客服";
        case WEB_USER: return "个人中心";
        case WEB_BBS: return "论坛";
        case WEB_CHARGE: return "充值";
        case WEB_HOME: return "官网";
        case WEB_ACTIVITY: return "活动";
        case WEB_GIFT: return "礼包";
        case MENU_HIDE: return "隐藏";
        case SHOW_SOCIETY: return "圈子";
        // An unlisted id gets this placeholder instead of an error.
        default: return "新东西?";
    }
}

void SpecialApiKavojm::ShowAssiFunc(int assiFunc, OrbiBack callback) {
    OrbiSDK::invoke(API_KavoAssiSupportFunc, OrbiParam().put(KEY_ASSI_FUNCS, std::to_string(assiFunc)),
                    withRawCode(std::move(callback)));
}

void SpecialApiKavojm::ShowAccountSetting(OrbiBack callback) {
    OrbiSDK::invoke(API_KavoSenselessAccountSetFunc, withRawCode(std::move(callback)));
}

void SpecialApiKavojm::GetBindInfo(OrbiBack callback) {
    OrbiSDK::invoke(API_KavoSenselessGetBindInfo, withRawCode(std::move(callback)));
}

}  // namespace game
