/*
 * The life of a panel between the manager's push and pop. The first frame step after a push runs
 * onEnter, which wires the buttons and takes the player's lock and the game's pause; later frames
 * run the updates. Clicks and game messages reach the subclass through handlers registered with
 * the panel as owner, and onExit removes them before it reports the result. Closing goes through
 * UIManager, which calls runExit, so subclasses call close and not onExit.
 */
#include "ui/framework/ui_panel_base.h"

#include <algorithm>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

namespace game {

void UIPanelBase::created() { ObjectHelper::setString(object()); }

void UIPanelBase::frame() {
    // The flag is cleared before the call, so a resetEnter made inside onEnter holds for the next
    // frame. onEnter may also close the panel, hence the check that follows.
    if (std::exchange(needcallenter, false)) onEnter();
    if (Exiting) return;
    onUpdate();
    m_updateSec_tm += Time::delta();
    if (m_updateSec_tm >= 1 && !Exiting) {
        // Subtracting keeps the remainder: 0.98 plus a frame of 0.05 leaves 0.03. After a long
        // frame the missed seconds are made up one per frame.
        m_updateSec_tm -= 1;
        onUpdateSec();
    }
}

void UIPanelBase::destroyed() {
    UIManager::inst().panelDestroyed(*this);
    // Needed even after panelDestroyed, which skips the exit step while the program quits.
    GameMessage::inst().removeAllEventWithListener(this);
}

void UIPanelBase::close() { UIManager::inst().popPanel(object()); }

void UIPanelBase::delayDestroy() {
    object().setActive(false);
    post([doomed = Ref<Object>(object())] { destroy(doomed); });
}

void UIPanelBase::onEnter() {
    Exiting = isPaused = false;
    m_return = 0;
    // An enter step can come again while the panel is open; wired_ keeps each button from getting
    // a second handler. onExit resets it, as it drops the handlers.
    if (!std::exchange(wired_, true)) wireButtons();
    if (LockPlayer) UIManager::isLockPlayer = true;
    if (UIManager::pausesGame(PanelType)) GameData::inst().mPause = true;
    if (UIManager::closesAtABlow(PanelType)) {
        addGameMessageListen(GameMessage::EventPlayerHurt);
        addGameMessageListen(GameMessage::EventPlayerHunted);
    }
    AudioManage::playAudioEffect("ui/open");
}

void UIPanelBase::onResume() {
    isPaused = false;
    if (LockPlayer) UIManager::isLockPlayer = true;
}

void UIPanelBase::onExit() {
    UIHelper::dropListeners(object());
    wired_ = false;
    if (LockPlayer) UIManager::isLockPlayer = false;
    GameMessage::inst().removeAllEventWithListener(this);
    subscriptions_.clear();
    // The callback is moved out before it runs, so closing again from inside it cannot report
    // twice. One that is set during the call is dropped on the next line.
    if (const auto callback = std::exchange(m_exitCallback, {})) guarded([&] { callback(m_return); });
    m_exitCallback = {};
    Exiting = true;
}

/// The panel closes even when its own exit step fails: it would otherwise cover the game for good.
void UIPanelBase::runExit() {
    closing_ = true;
    guarded([&] { onExit(); });
    // Exiting is set last in the base's onExit, so if it is still false an override failed before
    // getting there, and the base's cleanup is run directly.
    if (!Exiting) UIPanelBase::onExit();
    UIManager::inst().releaseHolds(*this);
    closing_ = false;
}

void UIPanelBase::wireButtons() {
    for (Ref<Button> button : object().getAllInChildren<Button>(Inactive::Include)) {
        destroy(button->object().get<AudioSource>());
        button->onClick.add(this, [this, button] {
            Object& tapped = button->object();
            const bool closes = tapped.name() == "PanelClickClose";
            // The close button sounds whatever its tag; another button is silent when tagged
            // "ButtonNoEffect", yet still reaches onButtonClick.
            if (closes || tapped.tag() != "ButtonNoEffect") UIHelper::playClick();
            closes ? close() : onButtonClick(tapped);
        });
    }
}

void UIPanelBase::onTap(Object& button, std::function<void()> action) {
    Signal<>& click = UIHelper::child<Button>(button, button.name()).onClick;
    // This also drops the handler from wireButtons, so onButtonClick no longer hears of this
    // button.
    click.clear();
    click.add(this, [action = std::move(action)] {
        UIHelper::playClick();
        action();
    });
}

void UIPanelBase::onTabs(Object& tabs, std::function<void(int)> chosen) {
    for (Ref<Toggle> tab : tabs.getAllInChildren<Toggle>(Inactive::Include)) {
        const std::string_view name = tab->object().name();
        // Only the last character counts: "tab_3" gives 3 and "tab12" gives 2. Toggles whose name
        // does not end in a digit are skipped.
        const std::optional<int> index = name.empty() ? std::nullopt : parseInt(name.substr(name.size() - 1));
        if (!index) continue;
        tab->onValueChanged.remove(this);
        tab->onValueChanged.add(this, [=](bool on) {
            if (on) chosen(*index);
        });
    }
}

void UIPanelBase::setText(std::string_view name, std::string text) const {
    Ref<Text> label = findChild<Text>(name);
    if (!label) label = child(name).getInChildren<Text>(Inactive::Include);
    (label ? *label : child<Text>(name)).setText(std::move(text));
}

void UIPanelBase::setPicture(std::string_view name, const std::string& path) const {
    child<Image>(name).setPicture(SpritePool::GetSprite(path));
}

void UIPanelBase::addGameMessageListen(int id) {
    if (std::ranges::count(subscriptions_, id) > 0) return;
    subscriptions_.push_back(id);
    // A dispatch that is under way still reaches a panel that one of its earlier handlers closed.
    GameMessage::inst().addEventListener(id, this, [this](int heard, const EventData& data) {
        if (Exiting) return;
        // For a panel that closes at a blow, these two messages end here and do not reach
        // onGameMessage.
        if (heard == GameMessage::EventPlayerHurt && UIManager::closesAtABlow(PanelType)) return closeAtABlow();
        if (heard == GameMessage::EventPlayerHunted && UIManager::closesAtABlow(PanelType))
            return closeAsHunted(data[0]);
        onGameMessage(heard, data);
    });
}

void UIPanelBase::closeUnasked() { UIManager::inst().shutAtABlow(*this); }

void UIPanelBase::closeAtABlow() {
    UIManager::inst().shutAtABlow(*this);
    if (const std::string word = wordAtABlow(); !word.empty()) PanelMessage::showMessage(word);
}

void UIPanelBase::closeAsHunted(int creature) {
    // As at a blow, a finger on its way to the window's buttons finds nothing live beneath it for a moment.
    UIManager::inst().shutAtABlow(*this);
    const MonInfo* info = GameConfig::getMonsterInfo(creature);
    PanelMessage::showMessage(info ? tr("s_hunted", info->name) : tr("s_hunted_unnamed"));
}

void UIPanelBase::listen(std::initializer_list<int> ids) {
    for (int id : ids) addGameMessageListen(id);
}

}  // namespace game
