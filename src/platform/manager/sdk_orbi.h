#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/files.h"
#include "platform/bridge/orbi_entity.h"
#include "platform/manager/sdk_manager.h"

namespace game {

/// The platform behind the SDK bridge. It holds every rule that differs from channel to channel. It must
/// be owned by a shared_ptr; answers that outlive it are dropped.
class SDKOrbi : public ISDK, public std::enable_shared_from_this<SDKOrbi> {
public:
    static constexpr char pid_diror[] = "1";
    static constexpr char pid_lmrl_android[] = "1314";
    static constexpr char pid_lmrl_ios[] = "1490";
    static constexpr char pid_ploven[] = "1372";

    explicit SDKOrbi(Ref<SDKManager> manager) : mng(manager) {}

    std::string orbigid;
    std::string orbipid;  ///< the channel; empty until the platform has named it

    // Start-up and signing in.

    /// Asks for the channel, and sets the manager's features by it.
    void preInit();
    void init() override;
    void login() override;
    void logout() override;
    /// The account id and the save folder of a platform user on this channel.
    std::string getAccount(const std::string& uid) const;
    std::string getRcdPath(const std::string& uid) const;

    // The notice board, pages and reviews.

    void loadBillboardState() override;
    void openBillboard() override;
    void openSupport() override;
    void openPageDetail(const std::string& biz);
    void openLuntan() override { openPageDetail("2"); }
    void openFeedback() override { openPageDetail("3"); }
    void openHelp() override { openPageDetail("4"); }
    void openJiaqun() override;
    void openReview(int star) override;

    // Analytics.

    void log_login() override;
    void log_selServer(const std::string& roleid, int lv, int serverid) override;
    void log_createRole(const std::string& roleid, const std::string& rolename, int serverid,
                        const std::string& servername) override;
    void log_roleLevel(int lv, int serverid) override;
    void log_enterGame(const std::string& roleid, const std::string& rolename, int lv, int serverid,
                       const std::string& servername) override;

    // Cloud saves.

    void CloudSaveUp(const GameRecord& rcd) override;
    void CloudSaveLoad() override;
    void cloudsaveDel(const std::string& saveid) override;

    /// Whether the file cannot be had for exclusive reading; a missing one cannot.
    static bool IsFileLocked(const Path& path);

private:
    struct Answer {
        bool success() const;
        /// `heading`, the success flag, a blank and the message.
        std::string describe(const std::string& heading) const;

        int code;
        std::string msg;
        OrbiParam data;
    };
    using AnswerHandler = std::function<void(const Answer&)>;

    void ask(const std::string& api, OrbiParam param, AnswerHandler handler);
    /// Only logs whether it worked.
    void askAndLog(const std::string& api, OrbiParam param = {});
    /// Logs that it is not, when it is not.
    static bool isOffered(const std::string& api);

    void applyChannel();
    void onLoginState(const Answer& answer);
    void signIn(SDKManager::SDKState state, const OrbiParam& user);
    void signOut(SDKManager::SDKState state);

    OrbiParam cloudRequest() const;
    /// Adds the login's secret. Only the latest request of an api is answered, and with a failure when
    /// the user has changed meanwhile.
    void askCloud(const std::string& api, OrbiParam param, AnswerHandler handler);
    void CloudSaveUp(const Path& filepath);
    void CloudSaveUp_onLoadSucc();

    Ref<SDKManager> mng;
    std::shared_ptr<const GameRecord> CloudSaveUpRcd;
    std::deque<Path> CloudSaveUpFiles;
    std::map<std::string, unsigned> cloudRequestCounts_;  ///< by api
};

}  // namespace game
