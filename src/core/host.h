#pragma once

#include <string>

namespace game {

/// Everything the rules need of the layers above them. The base class does nothing and knows no user, so
/// the rules also run alone; the application installs the real one. Main thread only.
class Host {
public:
    virtual ~Host() = default;

    /// The installed host, else the one that does nothing.
    static Host& current();
    /// `host` must live until it is replaced; null goes back to the one that does nothing.
    static void install(Host* host);

    /// Both open their panel on the top layer.
    virtual void playVideo(const std::string& /*name*/) {}
    virtual void showGameEnd() {}

    /// The creature spawner's answer.
    virtual bool isSpawnPointExhausted(int /*id*/) { return false; }

    /// The name of the signed-in user's save folder; empty before a login.
    virtual std::string userFolder() { return ""; }

    /// The platform's role reports. A role's id and name are its slot number, its level is the game day,
    /// and its server is number 1, named "1".
    virtual void reportRoleCreated(int /*slot*/) {}
    virtual void reportGameEntered(int /*slot*/, int /*day*/) {}

    /// The analytics service's level reports.
    virtual void reportLevelFinished(const std::string& /*level*/) {}
    virtual void reportLevelStarted(const std::string& /*level*/) {}
};

/// The data folder + "/rcd/" + the host's user folder. Throws when that name would lead anywhere else.
std::string userSaveFolder();

}  // namespace game
