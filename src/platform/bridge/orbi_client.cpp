#include "platform/bridge/orbi_client.h"

#include "engine/base/settings.h"
#include "foundation/prelude.h"
#include "platform/bridge/orbi_util.h"

namespace game {
namespace {

/// The result of `call`, or an empty one after an error line that begins with `heading`.
template <class Call>
auto attempt(const std::string& heading, Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& failure) {
        OrbiUtil::LogError(heading + '\n' + failure.what());
        return {};
    }
}

}  // namespace

OrbiSDKClientAndroid::OrbiSDKClientAndroid() {
    const std::string name = Settings::text("sdkFacadeClass");
    mAndroidJavaClass =
        attempt("找不到平台SDK的Android类 " + name, [&] { return HostCalls::current().findClass(name); });
}

OrbiText OrbiSDKClientAndroid::invoke(const std::string& apiName, const std::string& json) {
    if (!mAndroidJavaClass) return {};
    return attempt("invoke(" + apiName + ",...) 报错:", [&] {
        return mAndroidJavaClass->callText("invoke", {apiName, json});
    });
}

bool OrbiSDKClientAndroid::isSupport(const std::string& apiName) {
    if (!mAndroidJavaClass) return false;
    return attempt("isSupport(" + apiName + ") 报错:",
                   [&] { return mAndroidJavaClass->callFlag("isSupport", {apiName}); });
}

bool OrbiSDKClientAndroid::setCallbackDefault(const std::string& callbackFuncName,
                                              const std::string& callbackObjectName) {
    if (!mAndroidJavaClass) return false;
    return attempt("setCallbackDefault 报错:", [&] {
        return mAndroidJavaClass->callFlag("setCallbackDefault", {callbackFuncName, callbackObjectName});
    });
}

}  // namespace game
