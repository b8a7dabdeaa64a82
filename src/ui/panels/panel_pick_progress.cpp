/*
 * Fills a slider over a set number of seconds and closes with 1 once the time is up. Moving the
 * stick closes it early, while a cancel message first drops the exit callback, so that the caller
 * gets no result. EventPICKITEMCANCEL goes out on every exit, even after a full run.
 */
#include "ui/framework/ui_manager.h"
#include "world/player/player_input.h"

namespace game {

namespace {

/// The bar of a timed action, whose seconds are its argument. Reports 1 when it ran full, 0 when the player moved.
class PanelPickProgress final : public UIPanelBase {
public:
    PanelPickProgress() { LockPlayer = false; }

    void onEnter() override {
        UIPanelBase::onEnter();
        listen({GameMessage::EventUICancel});
        m_slider = object().getInChildren<Slider>();
        m_slider->setValue(0);
        m_runTime = 0;
        // Without an argument the former length stays, 1 second at first.
        if (!m_param.empty()) m_time = m_param.floatAt(0);
    }

    void onUpdate() override {
        m_runTime += Time::delta();
        // Tested before the division below, so a length of 0 ends on the first frame and the bar's
        // value stays under 1.
        if (m_runTime >= m_time) {
            m_return = 1;
            close();
            GameMessage::inst().dispatchEvent(GameMessage::EventPickShowItem);
        } else if (PlayerInput::moveJoy && PlayerInput::moveJoy->reading() != Vec2()) {
            close();
        } else {
            m_slider->setValue(m_runTime / m_time);
        }
    }

    void onGameMessage(int, const EventData&) override {
        m_exitCallback = {};
        close();
    }

    void onExit() override {
        GameMessage::inst().dispatchEvent(GameMessage::EventPICKITEMCANCEL);
        UIPanelBase::onExit();
    }

private:
    Ref<Slider> m_slider;
    float m_time = 1, m_runTime = 0;
};

GAME_PANEL(PickProgress);

}  // namespace

}  // namespace game
