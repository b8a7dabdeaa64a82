#include "core/script/game_function.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"
#include "world/creatures/monster_manage.h"
#include "world/flow/game_control.h"

namespace game {

using namespace hud;

namespace {

constexpr float BannerFadeSeconds = 0.5f;
constexpr float BannerStaySeconds = 3.5f;
constexpr float BannerFlightSeconds = 0.8f;
/// Days. A longer interval, like one of 0, means that there are no tides.
constexpr int LongestTideInterval = 365;

bool isTraining() { return state().playerData.gamemode == eGameMode::train; }

/// The tide's clock is the valley's, and it keeps the player from sleeping anywhere, so every map tells it.
const MapInfo* tideMap() {
    for (const auto& [id, map] : GameConfig::m_mapInfoList) {
        const std::vector<MonGenInfo>* spawnPoints = GameConfig::getMonGenList(id);
        if (!spawnPoints) continue;
        for (const MonGenInfo& row : *spawnPoints) {
            if (row.type == MonsterGenerate::Tide) return &map;
        }
    }
    return nullptr;
}

}  // namespace

void PanelMain::onSetTask(int id, bool isnew) {
    if (id >= TaskData::FirstSystemTask) return;
    const std::shared_ptr<TaskData> task = id > 0 ? state().getTask(id) : state().getLastTask();
    // A task that counts on in the background, like the days to the convoy, does not take the button from the
    // step that the player works on, and the story's hourly checks do not take it from a favour he has just
    // taken on: only a task just added does, or any change once the task shown is over.
    const std::shared_ptr<TaskData> step = state().getLastTask();
    const bool shownRuns = mCurTask > 0 && state().getTask(mCurTask);
    if (id > 0 && !isnew && id != mCurTask && ((step && step->id != id) || shownRuns)) return;
    const TaskInfo* row = task ? GameConfig::getTaskInfo(task->id) : nullptr;
    if (!row || row->title.empty()) return;
    if (!isTraining()) {
        showTaskTitle(GameFunction::inst().TagParamProcess(row->title, row, task.get()));
        mCurTask = state().playerData.shownTask = task->id;
    } else if (isnew) {
        announceTask(row->title);
    }
}

void PanelMain::onDelTask(int id) {
    if (id != mCurTask) return;
    // The task shown is over: the step that goes on takes the button at once, so that it is never blank while a
    // task remains.
    showTaskTitle("");
    onSetTask(LatestTask, false);
}

void PanelMain::showTaskTitle(std::string title) {
    Text& text = *m_btnTask->getInChildren<Text>(Inactive::Include);
    text.object().setActive(!title.empty());  // the button shrinks to its icon
    text.setText(std::move(title));
}

void PanelMain::announceTask(std::string title) {
    const Ref<Object> banner = m_textNewTaskTitle->object();
    tween::kill(banner);
    m_textNewTaskTitle->setText(std::move(title));
    m_textNewTaskTitle->setAlpha(0);
    m_textNewTaskTitle->rect().setAnchoredPosition(m_newTextPos);
    banner->setLocalScale(Vec3(1));
    banner->setActive(true);
    tween::fade(m_textNewTaskTitle, 1, BannerFadeSeconds);
    tween::move(banner, m_btnTask->position(), BannerFlightSeconds).delay(BannerStaySeconds);
    tween::scale(banner, Vec3(0), BannerFlightSeconds).delay(BannerStaySeconds);
}

void PanelMain::showSavedTask() {
    showTaskTitle("");  // the saved game may not have the task yet
    // The button shows again what it showed when the game was saved, while that task runs.
    const int shown = state().playerData.shownTask;
    mCurTask = shown > 0 && state().getTask(shown) ? shown : 0;
    onSetTask(mCurTask > 0 ? mCurTask : LatestTask, false);
}

void PanelMain::onDataReload() {
    showVitals();
    showSavedTask();
    reloadDateAndWeatherInfo();
}

std::string PanelMain::tideCountdown() {
    const int minutes = state().tideTime;
    const int hours = minutes / MinutesPerHour;
    if (state().tideNum > 0) return tr("s_tideendtime", hours + (minutes % MinutesPerHour != 0 ? 1 : 0));
    if (minutes > MinutesPerDay) {
        // The days are those of the date beside it: the count drops as the date turns, not at the tide's hour.
        const int now = state().getGameTime();
        return tr("s_tidebegintime0", safeAdd(now, minutes) / MinutesPerDay - now / MinutesPerDay);
    }
    return tr("s_tidebegintime1", hours + 1);
}

void PanelMain::updateTide() {
    if (isTraining()) return;
    const int interval = toInt(state().getGameOptionValue(GameOptionType::tideInterval));
    const MapInfo* where = tideMap();
    if (interval <= 0 || interval > LongestTideInterval || !GameControl::existing() || !where) {
        return m_tideMsg->setText("");
    }
    // Named on every map, the town's too, so that it reads as the one countdown wherever the player is.
    m_tideMsg->setText(tr("s_tideaway", where->name, tideCountdown()));
}

void PanelMain::onEventMapMsgUpdate() {
    const int days = state().getMap240Days();
    m_mapmsg->setText(days < 0 ? "" : tr("s_maplivedays", days));
}

}  // namespace game
