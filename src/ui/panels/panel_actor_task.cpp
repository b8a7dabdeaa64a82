/*
 * Lists running tasks and describes the chosen one. On enabling, a routine builds the rows one per
 * frame, while bus events add, refresh or remove single rows until the page is disabled. Both ways
 * of adding go through setTaskObj, which keeps one row per task id.
 */
#include "ui/panels/panel_actor_task.h"

#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/ui/ui.h"
#include "foundation/game_message.h"
#include "ui/framework/ui_helper.h"

namespace game {

void PanelActor_taskItem::setData(const TaskData& task) {
    id = task.id;
    // A task without a definition keeps its row, with an empty title.
    const TaskInfo* info = GameConfig::getTaskInfo(id);
    UIHelper::setText(object(), "txt_title",
                      info ? GameFunction::inst().TagParamProcess(info->title, info, &task) : "");
}

void PanelActor_task::enabled() {
    // Must be set before the routine and the listeners, which all look for rows in it.
    m_tasklistcontent = UIHelper::child(UIHelper::child(object(), "tasklist"), "Content");
    start(loadTask());
    GameMessage& bus = GameMessage::inst();
    bus.addEventListener(GameMessage::EventAddTask, this, [this](int, const EventData& data) { setTaskObj(data[0]); });
    bus.addEventListener(GameMessage::EventDelTask, this, [this](int, const EventData& data) {
        if (const Ref<PanelActor_taskItem> row = findRow(data[0])) GOPool::DestroyGameObject(row->object());
    });
}

// Enabling registers the listeners each time, so they would pile up without this.
void PanelActor_task::disabled() { GameMessage::inst().removeAllEventWithListener(this); }

Routine PanelActor_task::loadTask() {
    // The ids are copied first because the routine pauses between rows, and the task list may
    // change meanwhile. A task gone by its turn is skipped by setTaskObj.
    std::vector<int> story;
    for (const auto& [id, task] : GameData::inst().playerData.tasks) {
        if (task->id < TaskData::FirstSystemTask) story.push_back(task->id);
    }
    UIHelper::setText(object(), "txt_taskdesc", "");
    UIHelper::clearRows(*m_tasklistcontent);
    UIHelper::child(object(), "txt_notask").setActive(story.empty());

    Ref<PanelActor_taskItem> last;
    for (int id : story) {
        co_await nextFrame();
        if (const Ref<PanelActor_taskItem> row = setTaskObj(id)) last = row;
    }
    co_await nextFrame();
    // Choosing the last row added fills in the description through its listener; with no rows the
    // text stays empty.
    if (last) last->object().get<Toggle>()->setOn(true);
}

Ref<PanelActor_taskItem> PanelActor_task::findRow(int id) const {
    for (Ref<PanelActor_taskItem> row : m_tasklistcontent->getAllInChildren<PanelActor_taskItem>()) {
        if (row->id == id) return row;
    }
    return {};
}

Ref<PanelActor_taskItem> PanelActor_task::setTaskObj(int id) {
    const std::shared_ptr<TaskData> task = GameData::inst().getTask(id);
    if (!task) return {};
    // A task announced while the list is still loading may already have its row, which is then
    // refreshed and not doubled.
    Ref<PanelActor_taskItem> row = findRow(id);
    if (!row) {
        row = UIHelper::addRow(*m_tasklistcontent, "ui/PanelActor-TaskObject.prefab").add<PanelActor_taskItem>();
        Toggle& choice = *row->object().get<Toggle>();
        // The row starts unchosen whatever state it arrives in, and no listener hears of it.
        choice.setOnSilently(false);
        choice.onValueChanged.add(this, [this, id](bool on) {
            if (on) onTaskSelected(id);
        });
        UIHelper::child(object(), "txt_notask").setActive(false);
    }
    // This also gives a new row its id, by which findRow will know it.
    row->setData(*task);
    return row;
}

void PanelActor_task::onTaskSelected(int id) {
    const TaskInfo* info = GameConfig::getTaskInfo(id);
    if (!info) return;
    const std::shared_ptr<TaskData> task = GameData::inst().getTask(id);
    UIHelper::setText(object(), "txt_taskdesc", GameFunction::inst().TagParamProcess(info->desc, info, task.get()));
}

}  // namespace game
