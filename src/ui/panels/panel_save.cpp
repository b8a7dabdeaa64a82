#include <algorithm>
#include <cmath>
#include <optional>

#include "core/state/game_data.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr int MinHours = 1, MaxHours = 12;
constexpr float DangerRange = 6;
constexpr float SleepyEnough = 200;

/// The key of the reason why the player cannot sleep now, or null.
const char* sleepRefusal() {
    const GameData& data = GameData::inst();
    if (!data.canSleep()) return "s_notsleepydanger1";
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    if (player && MonsterBase::dangerArea(player->object().position(), DangerRange)) return "s_notsleepydanger";
    if (data.playerData.m_stateSleepy < SleepyEnough && !data.getStatus(StatusType::sleepy)) return "s_notsleepy";
    return nullptr;
}

std::string clockIn(int minutes) {
    const int at = safeAdd(GameData::inst().getGameTime(), std::max(minutes, 0)) % MinutesPerDay;
    return format("{0:00}:{1:00}", at / MinutesPerHour, at % MinutesPerHour);
}

/// The refusal as the panel words it, with the time when sleep may be had where that is known: a player who is not
/// sleepy yet will be, since sleepiness grows by one a minute while he is awake, a tide under way ends, and one that
/// is due comes.
std::string refusalText(const char* refusal) {
    const GameData& data = GameData::inst();
    const std::string_view key = refusal;
    if (key == "s_notsleepy")
        return tr("s_notsleepy_until", clockIn(toInt(std::ceil(SleepyEnough - data.playerData.m_stateSleepy))));
    // The clock time agrees with the tide's countdown on the main screen, which gives whole hours only.
    if (key == "s_notsleepydanger1")
        return tr(data.tideNum > 0 ? "s_notsleepydanger1_until" : "s_notsleepydanger1_at", clockIn(data.tideTime));
    return tr(refusal);
}

/// What sleeping here risks, told before he lies down: outside the camp each hour slept may be broken, and those who
/// break it are beside him as he wakes. The training's sleep is never broken, and tells nothing.
std::string sleepRisk() {
    const GameData& data = GameData::inst();
    if (data.curRecordIndex == GameData::TrainingSlot) return "";
    return tr(data.mapCanBuild() ? "s_sleep_safe" : "s_sleep_risky");
}

/// What the hours chosen leave of his water and food, told when either would be as low as the main screen warns of on
/// waking; that he wakes as sleepy or as hurt as he lies down, where he would; else nothing. The sleep itself asks
/// for neither, and gives back no health.
std::string sleepNeeds(int hours) {
    constexpr float Low = 0.2f;
    const GameData& data = GameData::inst();
    std::string parts;
    const auto add = [&](const char* name, int left, int most) {
        if (static_cast<float>(left) >= Low * static_cast<float>(most)) return;
        if (!parts.empty()) parts += tr("s_sleep_leaves_and");
        parts += tr("s_sleep_leaves_part", tr(name), left, most);
    };
    add("s_actor_thirsty", data.thirstyAfterSleep(hours), data.attrib.ThirstyMax);
    add("s_actor_hunger", data.hungerAfterSleep(hours), data.attrib.HungerMax);
    std::string said = parts.empty() ? "" : tr("s_sleep_leaves", hours, parts);
    if (data.sleepyAfterSleep(hours)) {
        // Sleepiness weakens every blow until sleep has spent all of it, which a short sleep does not.
        int enough = hours;
        while (enough < MaxHours && data.sleepyAfterSleep(enough)) ++enough;
        if (!said.empty()) said += tr("s_sleep_leaves_also");
        said += data.sleepyAfterSleep(enough) ? tr("s_sleep_leaves_sleepy_long", hours, MaxHours)
                                              : tr("s_sleep_leaves_sleepy", hours, enough);
    }
    if (data.playerData.hp < data.getMaxHP()) {
        if (!said.empty()) said += tr("s_sleep_leaves_also");
        said += tr("s_sleep_leaves_hurt", data.playerData.hp, data.getMaxHP());
    }
    return said;
}

/// At a fire or a bed: saves the game, or sends the player to sleep for some hours.
class PanelSave final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        showLastSave();
        showClock();
        showRefusal();
        listen({GameMessage::EventSaveGameOK, GameMessage::EventGameTime});
    }

    void onGameMessage(int message, const EventData&) override {
        if (message == GameMessage::EventGameTime) return showClock();
        showLastSave();
    }

    // Each frame, since the minute's message comes before the minute's sleepiness and creatures move between minutes.
    void onUpdate() override { showRefusal(); }

    void onButtonClick(Object& button) override {
        const std::string& name = button.name();
        if (name == "btn_tminc") return setHours(m_hour + 1);
        if (name == "btn_tmdec") return setHours(m_hour - 1);
        if (name == "btn_tmmin") return setHours(MinHours);
        if (name == "btn_tmmax") return setHours(MaxHours);
        if (name == "btn_save") return GameMessage::inst().dispatchEvent(GameMessage::EventSaveGame);
        if (name == "btn_sleep") return goToSleep();
        if (name == "btn_return") return close();
    }

private:
    void showLastSave() {
        const PlayerData& player = GameData::inst().playerData;
        const bool never = player.saveTime == DateTime();
        const int saved = player.saveGameTime;
        setText("txt_gametime", never ? tr("s_save_never")
                                      : tr("s_save_gametime", saved / MinutesPerDay, saved % MinutesPerDay / 60,
                                           saved % MinutesPerHour));
        setText("txt_savetime", never ? "" : player.saveTime.text("yyyy-MM-dd HH:mm:ss"));
    }

    /// Before any tap, whether sleep can be had now, and if not why and when: the button dims while it cannot.
    void showRefusal() {
        const char* refusal = sleepRefusal();
        std::string text = refusal ? refusalText(refusal) : "";
        if (text == m_refusal) return;
        m_refusal = text;
        setText("txt_refusal", std::move(text));
        setText("txt_sleeprisk", refusal ? "" : sleepRisk());
        setInteractable("btn_sleep", !refusal);
    }

    /// The clock runs on while the panel is open, and the wake-up time with it.
    void showClock() {
        setText("txt_clock_day", std::to_string(GameData::inst().getGameTimeDay()));
        setText("txt_clock_tm", GameData::inst().getClockSetStr(0));
        setHours(m_hour);
    }

    void setHours(int hours) {
        m_hour = std::clamp(hours, MinHours, MaxHours);
        setText("txt_tm", std::to_string(m_hour));
        setText("txt_clock_set", GameData::inst().getClockSetStr(m_hour));
        setText("txt_sleepneeds", sleepNeeds(m_hour));
    }

    void goToSleep() {
        if (const char* refusal = sleepRefusal()) {
            // Beside the button as well: over a panel a newer toast, such as the cold's, takes the refusal's place.
            showRefusal();
            return PanelMessage::showMessage(refusal);
        }
        close();
        // The sleep begins with the tap: no minute passes before the sleep panel's first frame, so that he wakes at
        // the time shown here.
        GameData::inst().mPause = true;
        UIManager::inst().PushPanel(UIPanelType::Sleep, {m_hour});
    }

    int m_hour = MinHours;
    std::optional<std::string> m_refusal;  ///< as shown
};

GAME_PANEL(Save);

}  // namespace

}  // namespace game
