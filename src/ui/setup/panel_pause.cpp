/*
 * Fills the controls of a pause panel from the player data and carries changes back. Entering
 * shows the stored values first and connects the slider afterwards. A style is stored and
 * announced when its toggle goes on; a volume is stored at once but reaches the audio after a
 * short delay; frame rate, attack and camera toggles are read on exit. Button taps are sorted by
 * name, and names unknown here go on to the web pages.
 */
#include "core/state/game_data.h"
#include "engine/runtime/application.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/game_message.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/web_buttons.h"

namespace game {

/// The settings of a running game, which stands still meanwhile. Volume and style apply at once, the rest on closing.
class PanelPause final : public UIPanelBase {
    /// In the order of `PlayerData::m_fps`.
    static constexpr std::array FpsToggles{"toggle_fps_0", "toggle_fps_30", "toggle_fps_60"};
    static constexpr float VolumeDelaySeconds = 0.2f;
    // The first tap opens a series and six more must follow within 60 frames, so seven taps in all
    // bring up the chat input.
    static constexpr int ChatSeriesFrames = 60, ChatFurtherTaps = 6;

    static PlayerData& player() { return GameData::inst().playerData; }
    Toggle& toggle(std::string_view name) const { return child<Toggle>(name); }

    void onEnter() override {
        UIPanelBase::onEnter();
        if (Ref<Object> logoff = findChild("btn_logoff")) logoff->setActive(false);
        setShown("btn_wentifankui", SDKManager::Instance().enableFeedback);
        showSettings();

        for (Ref<Toggle> style : child("toggle_style").getAllInChildren<Toggle>(Inactive::Include)) {
            // The exit clears the slider's listeners but not these, so a second entry would
            // otherwise connect each toggle twice and announce each style change twice.
            style->onValueChanged.remove(this);
            style->onValueChanged.add(this, [style](bool on) {
                // The toggle that goes off reports as well; only the one that goes on names the
                // new style.
                if (on) onStyleToggleValueChanged(*style);
            });
        }
        // Connected after showSettings(), so that setting the stored value there does not count as
        // a change by the player and start the delay.
        child<Slider>("slider_volume").onValueChanged.add(this, [this](float volume) { onVolumeChange(volume); });
    }

    /// The style is the digit that ends the toggle's name, and 0 for a name that ends otherwise.
    static void onStyleToggleValueChanged(const Toggle& toggle) {
        const std::string& name = toggle.object().name();
        const bool numbered = !name.empty() && name.back() >= '0' && name.back() <= '9';
        player().m_gamesetup_style = numbered ? name.back() - '0' : 0;
        GameMessage::inst().dispatchEvent(GameMessage::EventGameSetupStyleChanged);
    }

    void showSettings() {
        child<Slider>("slider_volume").setValue(player().m_gamesetup_volume);
        // A stored style that has no toggle leaves the toggles as they are.
        if (Ref<Toggle> style = findChild<Toggle>(format("toggle_style_{0}", player().m_gamesetup_style)))
            style->setOn(true);
        // The stored value is an index, not a rate: 1 turns on "toggle_fps_30" and turns the other
        // two off.
        for (int choice = 0; choice < std::ssize(FpsToggles); ++choice)
            toggle(FpsToggles[choice]).setOn(player().m_fps == choice);
        toggle("toggle_stopattackwhilemoving").setOn(player().m_stopattackwhilemoving);
        toggle(GameData::inst().viewHigh() == 1 ? "toggle_high" : "toggle_low").setOn(true);
        shown_ = true;
    }

    void storeSettings() {
        // With neither the second nor the third toggle on, 0 is stored, whether the first is on or
        // none is.
        player().m_fps = toggle(FpsToggles[1]).isOn() ? 1 : toggle(FpsToggles[2]).isOn() ? 2 : 0;
        player().m_stopattackwhilemoving = toggle("toggle_stopattackwhilemoving").isOn();
        Application::setTargetFrameRate(player().FPS());
        // With neither chosen the camera stays as it was.
        if (toggle("toggle_low").isOn()) {
            GameData::inst().setViewHigh(0);
        } else if (toggle("toggle_high").isOn()) {
            GameData::inst().setViewHigh(1);
        }
    }

    void onExit() override {
        // Goes first, so that no late slider change can start a new delay while the panel closes.
        child<Slider>("slider_volume").onValueChanged.clear();
        // Closing ends the delay, which must not lose the last change.
        if (volumeDelay_.isRunning()) applyVolume();
        // Controls that were never filled would overwrite the player's settings with whatever
        // state they happen to have. The exchange also resets the mark for the next entry.
        if (std::exchange(shown_, false)) storeSettings();
        UIPanelBase::onExit();
    }

    void onButtonClick(Object& button) override {
        const std::string& name = button.name();
        if (name == "btn_return") return close();
        if (name == "btn_home") return PanelConfirm::ask("s_restart_confirm", this, [this] { restart(); });
        if (name == "btn_chat") return countChatTap();
        if (name == "btn_wentifankui") return SDKManager::Instance().openFeedback();
        openPageOfButton(name);
    }

    void restart() {
        close();
        GameMessage::inst().dispatchEvent(GameMessage::EventRestart);
    }

    // Each change restarts the delay, so dragging the slider through many values sets the audio
    // once, 0.2 seconds after the last. The value itself is stored right away, and applyVolume()
    // reads it from there.
    void onVolumeChange(float volume) {
        volumeDelay_.stop();
        player().m_gamesetup_volume = volume;
        volumeDelay_ = start(delaySetVolume());
    }
    static Routine delaySetVolume() {
        co_await waitSeconds(VolumeDelaySeconds);
        applyVolume();
    }
    static void applyVolume() {
        if (!Application::isQuitting()) AudioManage::Instance().setVolume(player().m_gamesetup_volume);
    }

    void countChatTap() {
        // With a series begun at frame 100, taps up to frame 160 count towards it; one at 161
        // begins a new series and is not itself counted in chatNum.
        if (Time::frameCount() - chatFrameNum > ChatSeriesFrames) {
            chatNum = 0;
            chatFrameNum = Time::frameCount();
        } else if (++chatNum == ChatFurtherTaps) {
            chatNum = 0;
            UIManager::inst().PushPanel(UIPanelType::ChatInput);
        }
    }

    RunningRoutine volumeDelay_;
    bool shown_ = false;  ///< the controls hold the settings; not so when it closes before its enter step
    int chatNum = 0, chatFrameNum = 0;
};
GAME_PANEL(Pause);

}  // namespace game
