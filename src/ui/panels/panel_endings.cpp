#include "core/save/death_record.h"
#include "core/state/game_data.h"
#include "engine/tween/tween.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

constexpr float SlowMotion = 0.4f;
constexpr float SlowMotionSeconds = 4;
constexpr float FadeSeconds = 0.5f;

/// Lets the player watch the fall in slow motion, then offers the last save or the title.
class PanelDeath final : public UIPanelBase {
public:
    void created() override {
        UIPanelBase::created();
        m_cg = object().getInChildren<CanvasGroup>();
        conceal();
    }

    void onEnter() override {
        UIPanelBase::onEnter();
        conceal();
        setText("text_deathrecord", DeathRecordData::inst().getStr());
        start(appear());
    }

    void onExit() override {
        Time::setScale(1);
        conceal();
        UIPanelBase::onExit();
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_reload") return reload();
        if (button.name() != "btn_home") return;
        PanelConfirm::ask("s_restart_confirm", this, [this] {
            GameMessage::inst().dispatchEvent(GameMessage::EventRestart);
            close();
        });
    }

private:
    void conceal() {
        stopRoutines();
        tween::kill(m_cg);
        m_cg->setAlpha(0);
        // A thumb that is still fighting must not hit a button that cannot be seen yet.
        m_cg->interactable = false;
    }

    Routine appear() {
        Time::setScale(SlowMotion);
        co_await waitRealSeconds(SlowMotionSeconds);
        Time::setScale(1);
        m_cg->interactable = true;
        tween::fade(m_cg, 1, FadeSeconds);
    }

    void reload() {
        GameData& data = GameData::inst();
        if (data.curRecordIndex < GameData::TrainingSlot || !data.recordIsSound(data.curRecordIndex))
            return PanelMessage::showMessage("s_load_fail");
        close();
        GameMessage::inst().dispatchEvent(GameMessage::EventReload);
    }

    Ref<CanvasGroup> m_cg;
};

/// The story's end. It stays until the restart takes it away.
class PanelGameEnd final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        setText("text_days", std::to_string(GameData::inst().getGameTimeDay()));
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_ok") GameMessage::inst().dispatchEvent(GameMessage::EventRestart);
    }
};

GAME_PANEL(Death);
GAME_PANEL(GameEnd);

}  // namespace

}  // namespace game
