#pragma once

#include <span>
#include <vector>

#include "core/script/clauses.h"
#include "foundation/singleton.h"

namespace game {

struct NpcData;
struct TaskData;
struct TaskInfo;

/// On whose behalf actions run. Pass `{}` for anyone else, such as a script item: the actions that need
/// a character or a task then do nothing.
struct ScriptSender {
    ScriptSender() = default;
    /// The caller keeps the record alive while the actions run.
    ScriptSender(NpcData* npc) : npc(npc) {}
    ScriptSender(const TaskData& task);

    NpcData* npc = nullptr;
    std::optional<int> taskId;
};

/// The script engine. Its handlers are fixed, and all that they change lives in `GameData`.
class GameFunction : public SingleInstance<GameFunction> {
public:
    static constexpr int FirstFailedCondition = 1000;

    /// 0 when every condition passes, else `FirstFailedCondition` + the index of the first that fails.
    int check(std::span<const ConditionInfo> conditions);
    void run(ScriptSender sender, std::span<const ActionFunctionInfo> actions);
    /// A number of the innermost `run` under way, new for each call, or 0 outside every run: what one list of actions
    /// gives is told apart from what the player took himself in the same step, and from what another list gave.
    int runUnderWay() const { return running_.empty() ? 0 : running_.back(); }
    /// Advances the current tasks that wait for this kind of event, and completes those at their goal.
    void onEvent(TASKEVENTTYPE type, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0);

    /// Fills in the tags of an action's parameters.
    void ActionParamProcess(ActionFunctionInfo& action);
    /// Replaces {VAL#key#}, {TMP#key#} and {TASKLEFT}, which is never below 0. Other tags vanish, as does the last
    /// without a task.
    std::string TagParamProcess(std::string_view text, const TaskInfo* taskInfo = nullptr,
                                const TaskData* taskData = nullptr);

private:
    void completeAtGoal(TaskData& task, const TaskInfo& info);

    int depth_ = 0;             ///< of calls of `run` under way
    int runs_ = 0;              ///< calls of `run` so far
    std::vector<int> running_;  ///< the numbers of those under way, the innermost last
};

}  // namespace game
