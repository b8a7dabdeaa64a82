#include "core/state/game_data.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float SecondsPerHour = 1;

/// Saves, then sleeps through the hours of its argument unless the sleep is broken. It closes itself.
class PanelSleep final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        GameData& data = GameData::inst();
        const int hours = m_param.intAt(0);
        showClock(0);
        setText("txt_clock_set", data.getClockSetStr(hours));
        data.save(PlayerControl::mainPlayer->object().position());
        m_healthAtBedtime = data.playerData.hp;
        data.sleep(hours);
        start(sleepThrough(hours));
    }

private:
    void showClock(int hoursSlept) {
        setText("txt_clock_day", GameData::inst().getClockSetDay(hoursSlept));
        setText("txt_clock_tm", GameData::inst().getClockSetStr(hoursSlept));
    }

    Routine sleepThrough(int hours) {
        co_await waitSeconds(SecondsPerHour);
        for (int slept = 1; slept <= hours; ++slept) {
            if (GameData::inst().updateSleep()) {
                close();
                PanelMessage::showMessage("s_cancelsleep");
                tellHowHeWakes();
                co_return;
            }
            showClock(slept);
            co_await waitSeconds(SecondsPerHour);
        }
        GameData::inst().wakeup();
        co_await nextFrame();
        co_await nextFrame();
        close();
        tellHowHeWakes();
    }

    /// What an illness took while he slept, which nothing else tells: he wakes with a few points, and what woke him
    /// may be at the door. Otherwise, since health comes back only from food and medicine, never with time or sleep,
    /// a player who wakes hurt is told so.
    void tellHowHeWakes() const {
        const GameData& data = GameData::inst();
        const int lost = m_healthAtBedtime - data.playerData.hp;
        constexpr StatusType Illnesses[] = {StatusType::Infected, StatusType::disease};
        const std::vector<std::string> causes = data.statusNamesInEffect(Illnesses);
        if (lost > 0 && !causes.empty())
            return PanelMessage::showMessage(tr("s_wake_illness", join(causes, "、"), lost));
        if (data.playerData.hp < data.getMaxHP()) PanelMessage::showMessage("s_wake_stillhurt");
    }

    int m_healthAtBedtime = 0;
};

GAME_PANEL(Sleep);

}  // namespace

}  // namespace game
