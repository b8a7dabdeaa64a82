#include "core/state/game_data.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// The bar of a reload, which refills the weapon only when it runs to its end. Argument: seconds; without one,
/// those of the last reload.
class PanelLoadAmmo final : public UIPanelBase {
public:
    PanelLoadAmmo() { LockPlayer = false; }

    void onEnter() override {
        UIPanelBase::onEnter();
        m_slider = object().getInChildren<Slider>();
        m_slider->setValue(0);
        m_runTime = 0;
        m_ok = false;
        if (!m_param.empty()) m_time = m_param.floatAt(0);
        addGameMessageListen(GameMessage::EventCancelLoadAmmo);
    }

    void onUpdate() override {
        m_runTime += Time::delta();
        m_ok = m_runTime >= m_time;
        m_slider->setValue(m_ok ? 1 : m_runTime / m_time);
        if (m_ok) close();
    }

    void onGameMessage(int, const EventData&) override { close(); }

    void onExit() override {
        UIPanelBase::onExit();
        if (std::exchange(m_ok, false)) GameData::inst().loadAmmo();
    }

private:
    Ref<Slider> m_slider;
    float m_time = 1, m_runTime = 0;
    bool m_ok = false;
};

}  // namespace

GAME_PANEL(LoadAmmo);

}  // namespace game
