#pragma once

#include "foundation/pool/go_pool.h"

namespace game {

struct TaskData;

/// One task's row.
class PanelActor_taskItem final : public Component, public IGOPollCacheObject {
public:
    int id = 0;

    void setData(const TaskData& task);

    void onRecovery() override { destroy(this); }
};

/// The character panel's page of the running tasks, with the description of the chosen one.
class PanelActor_task final : public Component {
public:
    void enabled() override;
    void disabled() override;

private:
    Routine loadTask();
    Ref<PanelActor_taskItem> findRow(int id) const;
    /// Empty when the task is no longer running.
    Ref<PanelActor_taskItem> setTaskObj(int id);
    void onTaskSelected(int id);

    Ref<Object> m_tasklistcontent;
};

}  // namespace game
