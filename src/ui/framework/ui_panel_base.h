#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/ui/ui.h"
#include "foundation/game_message.h"
#include "ui/framework/panel_args.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_panel_type.h"

namespace game {

/// The base of every panel. A panel is made once and reused, so its fields keep their values between openings.
///
///     class PanelWell final : public UIPanelBase {
///         void onEnter() override {
///             UIPanelBase::onEnter();
///             setText("txt_title", tr("s_well"));
///             listen({GameMessage::EventOperationIconEnter});
///         }
///         void onButtonClick(Object& button) override {
///             if (button.name() == "btn_return") close();
///         }
///     };
///     GAME_PANEL(Well);
class UIPanelBase : public Component {
public:
    UIPanelType PanelType = UIPanelType::none;
    /// The arguments of the latest push.
    PanelArgs m_param;
    /// The player stands still while the panel is open.
    bool LockPlayer = true;
    /// Opening it calls `hide` on the panels below, closing it `show`.
    bool HideOther = false;
    bool isPaused = false, isHided = false;
    /// The exit step has run.
    bool Exiting = false;
    /// The result: 0 at each enter step.
    int m_return = 0;
    /// Called once by the exit step, with `m_return`. An opener that may be gone by then captures a `Ref` to itself.
    std::function<void(int result)> m_exitCallback;

    void close();
    /// Closes the panel as the end of a deed that did not ask for it, such as taking all that a search found: the
    /// finger that did it may be on its way to the panel's ✕, and its next tap finds nothing live beneath for a
    /// moment, as when a blow shuts the panel.
    void closeUnasked();
    /// Makes the enter step due again.
    void resetEnter() { needcallenter = true; }
    /// Deactivates the panel and destroys it one frame later.
    void delayDestroy();

    // The steps. An override of `onEnter` calls the base's first; one of `onExit` must call the base's.

    /// Inside the push that activates the panel, with `m_param` set. It may close the panel.
    virtual void onOpen() {}
    /// Once in the panel's life, before its first frame step.
    virtual void onStart() {}
    /// At the first frame step after a push: wires the buttons, locks the player and plays the sound.
    virtual void onEnter();
    virtual void onPause() { isPaused = true; }
    virtual void hide() { isHided = true; }
    virtual void show() { isHided = false; }
    virtual void onResume();
    /// Both run while the panel is paused or hidden too.
    virtual void onUpdate() {}
    virtual void onUpdateSec() {}
    /// Drops the listeners of all buttons and toggles and the subscriptions, unlocks the player and reports.
    virtual void onExit();
    /// For every button there was at the enter step, except "PanelClickClose", which closes the panel.
    virtual void onButtonClick(Object& /*button*/) {}
    virtual void onGameMessage(int /*id*/, const EventData& /*data*/) {}
    /// A line of what the bag gained or lost, said while the panel is on top, where the toasts show only briefly at the
    /// screen's edge. A panel that the player reads at length, such as a talk, keeps it among its own lines. `replaced`
    /// is the line that it grows out of, said within the same frame, or empty.
    virtual void keepCount(const std::string& /*line*/, const std::string& /*replaced*/) {}
    /// The key of what the main screen says when a blow shuts the panel (`UIManager::closesAtABlow`), or empty: a
    /// tap on its way to the panel's buttons is lost with it, and the player must learn that it did nothing.
    virtual const char* wordAtABlow() const { return ""; }

    // Children, by name: the panel's own object first, then depth first, inactive ones included.

    /// Empty when there is none.
    Ref<Object> findChild(std::string_view name) const { return object().findDeep(name); }
    template <class T>
    Ref<T> findChild(std::string_view name) const {
        return UIHelper::find<T>(object(), name);
    }
    /// Throws, naming the panel and the child, when there is none. The result converts to a `Ref`.
    Object& child(std::string_view name) const { return UIHelper::child(object(), name); }
    template <class T>
    T& child(std::string_view name) const {
        return UIHelper::child<T>(object(), name);
    }

    // One-liners on a child that must exist.

    /// The child's own text, or else the first below it, such as a button's label. The text is not translated.
    void setText(std::string_view name, std::string text) const;
    void setShown(std::string_view name, bool shown) const { child(name).setActive(shown); }
    /// `path` lies below the content root.
    void setPicture(std::string_view name, const std::string& path) const;
    /// Of a button, a toggle or a slider.
    void setInteractable(std::string_view name, bool on) const { child<Control>(name).setInteractable(on); }

    // Subscriptions, which last until the exit step. A second one to the same message is ignored.

    /// Sends the message to `onGameMessage`.
    void addGameMessageListen(int id);
    void listen(std::initializer_list<int> ids);

    /// Wires a button that the enter step did not find, such as a row made later: the standard
    /// sound, then `action`. Earlier listeners are dropped.
    void onTap(Object& button, std::function<void()> action);
    /// Calls `chosen` whenever a toggle below `tabs` turns on, with the last character of its name as a number.
    void onTabs(Object& tabs, std::function<void(int index)> chosen);

    // A subclass that overrides one of these calls the base's too.
    void created() override;
    void started() final { onStart(); }
    void frame() final;
    void destroyed() override;

private:
    friend class UIManager;

    void wireButtons();
    void runExit();
    /// A window that he works in hides the world around him while it runs on: it closes as a chase after him begins,
    /// not at the first bite, and says what comes.
    void closeAsHunted(int creature);
    /// A bite that came before any chase was seen, or while it went on, still shuts it, so that he can fight back.
    void closeAtABlow();

    bool needcallenter = false;
    bool wired_ = false;
    bool closing_ = false;  ///< its exit step is running
    float m_updateSec_tm = 0;
    std::vector<int> subscriptions_;
};

}  // namespace game
