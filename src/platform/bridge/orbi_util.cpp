/*
 * Wraps bridge requests in named calls that pack their arguments into a parameter object and send
 * it under a fixed api name. The role events share one helper that fills an OrbiRole. The share
 * factory sends nothing: it only builds items, which the caller then passes on.
 */
#include "platform/bridge/orbi_util.h"

#include "engine/base/settings.h"
#include "platform/bridge/orbi_sdk.h"

namespace game {
namespace {

// The prefix is looked up for each line and not kept here.
std::string prefixed(std::string_view text) { return Settings::text("sdkLogPrefix").append(text); }

// Stands in where the caller gave no callback, so that the bridge still gets a callable one.
void ignoreAnswer(int, const OrbiText&, const OrbiText&) {}

// Uses the form of invoke without a callback and drops its result, so callers learn nothing of the
// outcome.
void sendRole(const std::string& api, OrbiText id, OrbiText name, OrbiText level, OrbiText serverId,
              OrbiText serverName) {
    OrbiRole role;
    role.roleId = std::move(id);
    role.roleName = std::move(name);
    role.roleLevel = std::move(level);
    role.serverId = std::move(serverId);
    role.serverName = std::move(serverName);
    OrbiSDK::invoke(api, role);
}

// Sets just these three fields; title, link, thumbnail and the rest stay absent until the caller
// fills them.
ShareItem shareItem(const char* shareType, OrbiText desc, OrbiText imagePath = {}) {
    ShareItem item;
    item.shareType = shareType;
    item.desc = std::move(desc);
    item.imagePath = std::move(imagePath);
    return item;
}

}  // namespace

void OrbiUtil::Toast(const std::string& content) { OrbiSDK::invoke("toast", OrbiParam().put("content", content)); }
void OrbiUtil::Log(std::string_view text) { engine::Log::info(prefixed(text)); }
void OrbiUtil::LogError(std::string_view text) { engine::Log::error(prefixed(text)); }

void TLog::SendLog(int code, OrbiText value, OrbiBack back) {
    // The code travels as decimal text, so 7 is sent as "7".
    OrbiSDK::invoke("tlog", OrbiParam().put("code", std::to_string(code)).put("value", std::move(value)),
                    back ? std::move(back) : ignoreAnswer);
}

void TLog::SetDebug(bool debug) {
    OrbiSDK::invoke("tlogSetDebug", OrbiParam().put("debug", format("{0}", debug)), ignoreAnswer);
}

void OrbiLog::logLoginFinish(OrbiText uid) { OrbiSDK::invoke("logLoginFinish", OrbiParam().put("uid", uid)); }

void OrbiLog::logSelectServer(OrbiText roleLevel, OrbiText userName, OrbiText serverId) {
    OrbiSDK::invoke("logSelectServer",
                    OrbiParam().put("roleLevel", roleLevel).put("name", userName).put("serverId", serverId));
}

void OrbiLog::logCreateRole(OrbiText roleId, OrbiText roleName, OrbiText serverId, OrbiText serverName) {
    // A new role has no level argument, so the level is always reported as "0".
    sendRole("logCreateRole", roleId, roleName, "0", serverId, serverName);
}

void OrbiLog::logEnterGame(OrbiText roleId, OrbiText roleName, OrbiText roleLevel, OrbiText serverId,
                           OrbiText serverName) {
    sendRole("logEnterGame", roleId, roleName, roleLevel, serverId, serverName);
}

void OrbiLog::logRoleLevel(OrbiText roleLevel, OrbiText serverId) {
    OrbiSDK::invoke("logRoleLevel", OrbiParam().put("roleLevel", roleLevel).put("serverId", serverId));
}

ShareItem ShareFactory::createText(OrbiText text) { return shareItem(ShareType::text, text); }
// The empty braces make the description absent, which differs from an empty text.
ShareItem ShareFactory::createImage(OrbiText imagePath) { return shareItem(ShareType::image, {}, imagePath); }

ShareItem ShareFactory::createImageWithText(OrbiText imagePath, OrbiText text) {
    return shareItem(ShareType::image_with_text, text, imagePath);
}

ShareItem ShareFactory::createLink(OrbiText title, OrbiText desc, OrbiText link, OrbiText thumbPath) {
    // The preview goes into thumbPath below, so imagePath stays absent for a link.
    ShareItem item = shareItem(ShareType::link, desc);
    item.title = std::move(title);
    item.link = std::move(link);
    item.thumbPath = std::move(thumbPath);
    return item;
}

}  // namespace game
