/*
 * Sets out the operations that SDKManager forwards to whichever platform it holds. They return
 * nothing: an implementation answers by calling the manager's callback methods, and those fill the
 * fields that the screens poll.
 */
#pragma once

#include <string>

namespace game {

struct GameRecord;

/// A platform as `SDKManager` sees it. Results come back through the manager's fields.
class ISDK {
public:
    virtual ~ISDK() = default;

    virtual void init() = 0;
    // The manager sets its state to login before this call, so an implementation may answer during
    // the call without its result being overwritten.
    virtual void login() = 0;
    // The manager sets its own state to logout after this returns, replacing one reported during
    // the call.
    virtual void logout() = 0;
    virtual void loadBillboardState() = 0;
    virtual void openBillboard() = 0;
    virtual void openSupport() = 0;
    virtual void openLuntan() = 0;
    virtual void openJiaqun() = 0;
    virtual void openReview(int star) = 0;
    virtual void openFeedback() = 0;
    virtual void log_login() = 0;
    virtual void log_selServer(const std::string& roleid, int lv, int serverid) = 0;
    virtual void log_createRole(const std::string& roleid, const std::string& rolename, int serverid,
                                const std::string& servername) = 0;
    virtual void log_roleLevel(int lv, int serverid) = 0;
    virtual void log_enterGame(const std::string& roleid, const std::string& rolename, int lv, int serverid,
                               const std::string& servername) = 0;
    virtual void openHelp() = 0;
    virtual void CloudSaveLoad() = 0;
    virtual void CloudSaveUp(const GameRecord& rcd) = 0;
    virtual void cloudsaveDel(const std::string& saveid) = 0;
};

}  // namespace game
