/*
 * Opens platform pages and review prompts, and reports play events for analytics. The page methods
 * choose an api by channel or check that the platform has it, and then go through `ask`, some of
 * them telling the manager when the answer comes. The `log_...` methods call the bridge directly
 * and take no answer. The channel id comes from `preInit`; until it is known, no channel branch
 * matches.
 */
#include "engine/base/settings.h"
#include "platform/bridge/orbi_sdk.h"
#include "platform/manager/sdk_orbi.h"

namespace game {
namespace {

// On the channel that uses this limit, 4 stars open the review and 3 open nothing.
constexpr int FewestStarsForStore = 4;

}  // namespace

// Each branch reports to the manager, with false for a failed answer or an api that is not
// offered. The two apis mark unread notices differently, as "1" and as "true".
void SDKOrbi::loadBillboardState() {
    if (orbipid == pid_lmrl_ios) {
        ask("Lumar_loadBillBoardStatus", {}, [this](const Answer& answer) {
            if (!answer.success()) Log::info("Lumar_loadBillBoardStatus 失败");
            mng->onLoadBillboardStateCallback(answer.success() && answer.data.get("unread") == "1");
        });
    } else if (const std::string api = "Lumar_gtsGetBillboardMsg"; isOffered(api)) {
        // `api` is copied into the handler, since the local string is gone when a later answer
        // comes.
        ask(api, {}, [this, api](const Answer& answer) {
            if (answer.success()) Log::info(answer.describe(api + ' '));
            mng->onLoadBillboardStateCallback(answer.success() && answer.data.get("unread") == "true");
        });
    } else {
        mng->onLoadBillboardStateCallback(false);
    }
}

void SDKOrbi::openBillboard() {
    if (orbipid == pid_lmrl_ios) {
        // The manager is told after any answer, failed ones included.
        ask("Lumar_openBillBoardPanel", {}, [this](const Answer&) { mng->onOpenBillboardCallback(); });
    } else if (const std::string api = "Lumar_gtsOpenBillboard"; isOffered(api)) {
        ask(api, {}, [this, api](const Answer& answer) {
            Log::info(answer.describe(api + ' '));
            mng->onOpenBillboardCallback();
        });
    }
}

void SDKOrbi::openSupport() {
    const std::string api = "Lumar_openSupport";
    if (isOffered(api)) ask(api, {}, [api](const Answer& answer) { Log::info(answer.describe(api + ' ')); });
}

void SDKOrbi::openPageDetail(const std::string& biz) {
    const std::string api = "Lumar_openPageDetail";
    if (isOffered(api)) askAndLog(api, OrbiParam().put("biz", biz));
}

void SDKOrbi::openJiaqun() {
    const std::string api = "Lumar_joinQQGroup";
    if (isOffered(api)) askAndLog(api);
}

void SDKOrbi::openReview(int star) {
    // Unlike `isOffered`, this writes nothing to the log when the api is missing.
    const auto askIfSupported = [this](const std::string& api) {
        if (OrbiSDK::isSupport(api)) askAndLog(api);
    };
    if (orbipid == pid_lmrl_ios) {
        // This api is called without asking whether it is supported; a failure shows only in the
        // log.
        askAndLog("Lumar_requestOpenReview", OrbiParam().put("appId", Settings::text("storeAppId")));
    } else if (orbipid == pid_ploven && star >= FewestStarsForStore) {
        askIfSupported("ploven_openReview");
    } else if (orbipid == pid_lmrl_android) {
        askIfSupported("Lumar_openCommentDialog");
    }
}

void SDKOrbi::log_login() {
    OrbiSDK::invoke("logLoginFinish", OrbiParam().put("uid", mng->login_uidRaw).put("userName", mng->login_username));
}

void SDKOrbi::log_selServer(const std::string& roleid, int lv, int serverid) {
    OrbiParam param;
    // Numbers go to the bridge as text, here and in the other reports.
    param.put("userName", mng->login_username).put("roleId", roleid).put("roleLevel", std::to_string(lv));
    OrbiSDK::invoke("logSelectServer", param.put("serverId", std::to_string(serverid)));
}

void SDKOrbi::log_createRole(const std::string& roleid, const std::string& rolename, int serverid,
                             const std::string& servername) {
    OrbiParam param;
    param.put("roleId", roleid).put("roleName", rolename);
    OrbiSDK::invoke("logCreateRole", param.put("serverId", std::to_string(serverid)).put("serverName", servername));
}

void SDKOrbi::log_roleLevel(int lv, int serverid) {
    OrbiSDK::invoke("logRoleLevel",
                    OrbiParam().put("roleLevel", std::to_string(lv)).put("serverId", std::to_string(serverid)));
}

void SDKOrbi::log_enterGame(const std::string& roleid, const std::string& rolename, int lv, int serverid,
                            const std::string& servername) {
    OrbiParam param;
    param.put("roleId", roleid).put("roleName", rolename).put("roleLevel", std::to_string(lv));
    OrbiSDK::invoke("logEnterGame", param.put("serverId", std::to_string(serverid)).put("serverName", servername));
}

}  // namespace game
