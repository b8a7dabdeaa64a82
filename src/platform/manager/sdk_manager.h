#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/fields.h"
#include "foundation/singleton.h"
#include "platform/manager/cloud_save_data.h"
#include "platform/manager/isdk.h"

namespace game {

class CloudDownload;

/// The state of one operation of the platform. Whoever acts on ok or fail puts it back to none.
enum class enumSDKState { none, progress, ok, fail, timeout };
ENGINE_ENUM(enumSDKState, {"none", enumSDKState::none}, {"progress", enumSDKState::progress}, {"ok", enumSDKState::ok},
            {"fail", enumSDKState::fail}, {"timeout", enumSDKState::timeout})

/// Whether an operation has come to that state, which is then put back to none.
inline bool takeState(enumSDKState& state, enumSDKState wanted) {
    if (state != wanted) return false;
    state = enumSDKState::none;
    return true;
}

/// The game's one way to the publisher's platform. It never calls back: every answer ends as a value in
/// a field, which the screens poll. Its first use asks the platform for the channel's features.
class SDKManager : public MonoSingleton<SDKManager> {
public:
    /// Whoever acts on a state puts it back to none, or answers initok with `login`.
    enum class SDKState { none, init, initok, initfail, login, loginok, loginfail, switchLogin, logout };

    SDKManager();
    void created() override;
    void frame() override;

    // Web pages, from the settings.

    static std::string xieyiurl1();            ///< the user agreement
    static std::string xieyiurl2();            ///< the privacy policy
    static std::string gongxiangqingdanurl();  ///< the personal data shared with others
    static std::string filingRegistryUrl();    ///< the national filing registry

    // Signing in.

    SDKState state = SDKState::none;
    /// The account id: "-" right after `logout`, empty after a failed sign-in or the platform's logout.
    std::string login_userid = "dev";
    /// The platform has reported an account switch during this run.
    bool isSwitch = false;
    std::string login_uidRaw;   ///< the platform's own id of the user
    std::string login_rcdpath;  ///< the user's save folder: one plain name, or empty before a sign-in
    std::string login_username = "dev";
    std::string login_nick = "dev";
    std::string login_type;
    std::string login_ext;          ///< a secret that cloud requests send back: never log it
    std::string login_accesstoken;  ///< a secret too

    void init() { load(); }
    /// Restores the last login from the preferences.
    void load();
    /// Has the login written to the preferences at the next frame.
    void save() { needsave = true; }
    /// `login_userid` without the channel's prefix.
    std::string UIDRaw() const;
    void initSDK();
    void login();
    /// Takes effect at once, before the platform answers.
    void logout();

    // What the channel offers.

    bool enableSupport = false;
    bool enableLuntan = false;  ///< the forum
    bool enableJiaqun = false;  ///< the QQ group
    bool enableBeginPanel = true;
    bool enableReview = false;
    bool enableReviewPanel2 = false;  ///< a review goes through the star-rating panel first
    bool enableBillboard = false;
    bool enableHelp = false;
    bool enableCloudSave = true;
    bool enableFeedback = false;
    std::string splashImage = "splash";    ///< a built-in picture: "splash" or "splash1"
    std::string enterImage = "login.png";  ///< below "images/"; also "login2.png" or "login3.png"

    // The notice board and the platform's pages.

    enumSDKState state_loadBillboardState = enumSDKState::none;
    bool billBoardUnread = false;
    enumSDKState state_openBillboard = enumSDKState::none;

    /// Starts only while its state is none. A query that fails reads as ok with nothing unread.
    void loadBillboardState();
    /// Stays in progress on a platform without a notice board.
    void openBillboard();
    void openSupport() { currentSDK->openSupport(); }
    void openLuntan() { currentSDK->openLuntan(); }
    void openJiaqun() { currentSDK->openJiaqun(); }
    void openReview(int star) { currentSDK->openReview(star); }
    void openFeedback() { currentSDK->openFeedback(); }
    void openHelp() { currentSDK->openHelp(); }

    // The platform's own analytics.

    void log_login() { currentSDK->log_login(); }
    void log_selServer(const std::string& roleid, int lv, int serverid);
    void log_createRole(const std::string& roleid, const std::string& rolename, int serverid,
                        const std::string& servername);
    void log_roleLevel(int lv, int serverid) { currentSDK->log_roleLevel(lv, serverid); }
    void log_enterGame(const std::string& roleid, const std::string& rolename, int lv, int serverid,
                       const std::string& servername);

    // Cloud saves. Starting an operation abandons one of the same kind that still runs.

    std::string CloudSaveID;  ///< of the last upload answer: the map file's once an upload is ok
    enumSDKState cloudSaveUpState = enumSDKState::none;
    enumSDKState cloudSaveLoadState = enumSDKState::none;
    std::vector<CloudSaveData> cloudSaveDataList;  ///< player files and map files alike
    enumSDKState cloudSaveDownloadState = enumSDKState::none;
    enumSDKState cloudSaveDelState = enumSDKState::none;

    /// Uploads the slot's player file, then its map file.
    void CloudSaveUp(const GameRecord& rcd);
    /// Fetches `cloudSaveDataList`.
    void CloudSaveLoad();
    /// Copies a player file of the last list, and its map file, into the slot of the same creation time
    /// and start map, or into a new slot. Nothing local changes until every file has arrived.
    void cloudsaveDownload(const std::string& saveid);
    /// Deletes that one file.
    void cloudsaveDel(const std::string& saveid);

    // Reports of an `ISDK`.

    void onInitCallback(bool isSuccess);
    void onLoginCallBack(SDKState st, std::string uid, std::string uidraw, std::string rcdPath, std::string uname,
                         std::string token, std::string nick, std::string ext);
    void onLoadBillboardStateCallback(bool unread);
    void onOpenBillboardCallback() { state_openBillboard = enumSDKState::ok; }
    void onOpenSupportCallback() {}
    /// "0" and the empty id mean failure.
    void onCloudSaveUp(std::string saveID);
    /// In both, a `ret` of 1 means success.
    void onCloudSaveLoad(int ret, const std::vector<CloudSaveData>& lst);
    void onCloudSaveDel(int ret);

private:
    void InitializeSDK();
    void _save();
    void onCloudSaveDownloadAllComplete();
    void onCloudSaveDownloadError(const std::string& message);
    void endDownload(bool success);

    std::shared_ptr<ISDK> currentSDK;
    bool needsave = false;
    std::shared_ptr<CloudDownload> download_;  ///< the one that is running
};

}  // namespace game
