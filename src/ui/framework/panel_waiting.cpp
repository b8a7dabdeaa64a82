#include "engine/tween/tween.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// A spinner that stays until its opener closes it.
class PanelWait final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        const Ref<Object> spinner = child("img_wait");
        const auto turnTo = [spinner](float degrees) { spinner->setLocalEulerAngles({0, 0, degrees}); };
        turning_.kill();
        turning_ = tween::value(spinner, 360.0f, 0.0f, TurnSeconds, turnTo).ease(Ease::Linear).loops(Tween::Forever);
    }

    void onExit() override {
        turning_.complete();
        UIPanelBase::onExit();
    }

private:
    static constexpr float TurnSeconds = 5;

    Tween turning_;
};

/// Waits for an answer. Argument: seconds. Reports 0 when its opener closes it in time, else closes itself with -1.
class PanelWaiting final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        stopRoutines();
        start(timeOut(m_param.empty() ? UsualSeconds : m_param.floatAt(0)));
    }

private:
    static constexpr float UsualSeconds = 10;
    static constexpr int TimedOut = -1;

    Routine timeOut(float seconds) {
        co_await waitSeconds(seconds);
        m_return = TimedOut;
        close();
    }
};

}  // namespace

GAME_PANEL(Wait);
GAME_PANEL(Waiting);

}  // namespace game
