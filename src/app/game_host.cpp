/*
 * Carries out the calls that the game's rules make on their Host. Films and the end of the game
 * become panels, the spawn question goes to the running GameControl, and the reports go to the SDK
 * or to the analytics. Nothing is kept here: each call looks up its receiver anew.
 */
#include "app/game_host.h"

#include "engine/host/analytics.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/ui_manager.h"
#include "world/flow/game_control.h"

namespace game {

namespace {
// The SDK's reports ask for a server, and every role is reported on this one.
constexpr int ServerId = 1;
constexpr const char* ServerName = "1";
}  // namespace

void GameHost::playVideo(const std::string& name) { UIManager::inst().PushPanel(UIPanelType::Video, true, {name}); }

void GameHost::showGameEnd() { UIManager::inst().PushPanel(UIPanelType::GameEnd, true, {}); }

bool GameHost::isSpawnPointExhausted(int id) {
    // There may be no GameControl at the moment; the answer is then false, so the point does not
    // count as exhausted.
    const Ref<GameControl> control = GameControl::existing();
    return control && control->mMonMng.checkmon(id);
}

std::string GameHost::userFolder() { return SDKManager::Instance().login_rcdpath; }

void GameHost::reportRoleCreated(int slot) {
    // The slot's number serves as both of the role arguments: slot 2 is reported as "2", "2".
    const std::string role = std::to_string(slot);
    SDKManager::Instance().log_createRole(role, role, ServerId, ServerName);
}

void GameHost::reportGameEntered(int slot, int day) {
    const std::string role = std::to_string(slot);
    SDKManager::Instance().log_enterGame(role, role, day, ServerId, ServerName);
}

void GameHost::reportLevelFinished(const std::string& level) { Analytics::current().finishLevel(level); }

void GameHost::reportLevelStarted(const std::string& level) { Analytics::current().startLevel(level); }

}  // namespace game
