#pragma once

#include "core/host.h"

namespace game {

/// Takes the rules' few calls up to the panels, the spawner and the platform.
class GameHost final : public Host {
public:
    void playVideo(const std::string& name) override;
    void showGameEnd() override;
    bool isSpawnPointExhausted(int id) override;
    std::string userFolder() override;
    void reportRoleCreated(int slot) override;
    void reportGameEntered(int slot, int day) override;
    void reportLevelFinished(const std::string& level) override;
    void reportLevelStarted(const std::string& level) override;
};

}  // namespace game
