/*
 * Runs the title scene as a small state machine on the static mState. frame opens the panel that
 * is due and enters its wait state; the panel's exit callback then names the next state, which a
 * later frame acts on.
 */
#include "world/flow/start_scene.h"

#include "core/state/game_data.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"

namespace game {

ENGINE_COMPONENT(StartScene);

namespace {

constexpr int SignedIn = 1;   // the enter-game panel's result
constexpr int SignedOut = 2;  // the title's

void showAlone(UIPanelType type, std::function<void(int)> onExit) {
    UIManager::inst().clear();
    if (const Ref<UIPanelBase> panel = UIManager::inst().PushPanel(type)) panel->m_exitCallback = std::move(onExit);
}

}  // namespace

void StartScene::started() {
    UIManager::inst().init();
    UIManager::inst().clear();
    // What the game said as it was left does not belong on the title.
    PanelMessage::clearMessages();
    SDKManager::Instance().load();
    if (std::exchange(GameData::logoffed, false)) mState = SDKState::none;
    // Finding startMenu_wait means a game was started from the title, so the title returns. Other
    // states lead to the enter-game panel, as does a log-off, whose flag is cleared as it is read.
    mState = mState == SDKState::startMenu_wait ? SDKState::startMenu : SDKState::clickenter;
}

void StartScene::frame() {
    if (mState == SDKState::clickenter) {
        // Set before the panel opens, or the next frame would open it again.
        mState = SDKState::clickenter_wait;
        showAlone(UIPanelType::ClickEnterGameOrbi,
                  [](int result) { mState = result == SignedIn ? SDKState::startMenu : SDKState::clickenter; });
    } else if (mState == SDKState::startMenu) {
        mState = SDKState::startMenu_wait;
        showAlone(UIPanelType::Start, [](int result) {
            if (result == SignedOut) mState = SDKState::clickenter;
        });
    }
}

}  // namespace game
