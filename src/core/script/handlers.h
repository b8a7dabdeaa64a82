#pragma once

#include "core/script/game_function.h"

/// What each clause does. Only the script engine calls these.
namespace game::script {

/// False for a kind that has no meaning.
bool holds(const ConditionInfo& condition);
/// Its parameters hold no tags any more.
void perform(const ScriptSender& sender, const ActionFunctionInfo& action);
/// Counts an event of the clause's kind, with the event's first two values, towards a task.
void advance(TaskData& task, const TaskEventInfo& clause, int p1, int p2);

}  // namespace game::script
