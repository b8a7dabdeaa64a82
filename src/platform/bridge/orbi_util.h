#pragma once

#include <string>
#include <string_view>

#include "platform/bridge/orbi_invoker.h"
#include "platform/bridge/orbi_types.h"

/// Small conveniences over the facade.
namespace game {

struct OrbiUtil {
    static void Toast(const std::string& content);
    /// Both begin the line with the setting "sdkLogPrefix".
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
};

/// The platform's telemetry.
struct TLog {
    static void SendLog(int code, OrbiText value = "", OrbiBack back = {});
    static void SetDebug(bool debug);
};

/// The platform's analytics of users and roles. None is answered.
struct OrbiLog {
    static void logLoginFinish(OrbiText uid);
    static void logSelectServer(OrbiText roleLevel, OrbiText userName, OrbiText serverId);
    static void logCreateRole(OrbiText roleId, OrbiText roleName, OrbiText serverId, OrbiText serverName);
    static void logEnterGame(OrbiText roleId, OrbiText roleName, OrbiText roleLevel, OrbiText serverId,
                             OrbiText serverName);
    static void logRoleLevel(OrbiText roleLevel, OrbiText serverId);
};

struct ShareFactory {
    static ShareItem createText(OrbiText text);
    static ShareItem createLink(OrbiText title, OrbiText desc, OrbiText link, OrbiText thumbPath);
    static ShareItem createImage(OrbiText imagePath);
    static ShareItem createImageWithText(OrbiText imagePath, OrbiText text);
};

}  // namespace game
