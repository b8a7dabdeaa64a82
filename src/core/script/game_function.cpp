/*
 * Runs the scripts: tests conditions, performs actions and moves tasks towards their goals when
 * events arrive. onEvent hands each matching clause to script::advance, then completeAtGoal tests
 * the task's conditions and calls run, which fills in an action's tags before script::perform
 * carries it out. An action may raise another event, so these methods can be entered again before
 * they return.
 */
#include "core/script/game_function.h"

#include <algorithm>
#include <limits>

#include "core/script/handlers.h"
#include "core/state/game_data.h"
#include "foundation/game_message.h"

namespace game {

namespace {

/// Actions raise events that complete tasks that run actions. Tables that do so in a circle are stopped here.
constexpr int MaxNesting = 64;

// Counts a run for as long as the object lives, so that the depth falls again when an action
// throws, too.
class Nesting {
public:
    explicit Nesting(int& depth) : depth_(++depth) {}
    ~Nesting() { --depth_; }

private:
    int& depth_;
};

struct Tag {
    std::string_view name, argument;
    std::size_t length = 0;
};

/// The "{NAME}" or "{NAME#ARG#}" with which the text begins.
std::optional<Tag> leadingTag(std::string_view text) {
    constexpr std::string_view Delimiters = "{}#";
    if (!text.starts_with('{')) return std::nullopt;
    std::size_t nameEnd = text.find_first_of(Delimiters, 1);
    // A name that is empty, unclosed or broken by another opening brace makes this brace plain
    // text, and the caller goes on behind it: in "{A{VAL#k#}" only the inner tag is replaced.
    if (nameEnd == text.npos || nameEnd == 1 || text[nameEnd] == '{') return std::nullopt;
    std::string_view name = text.substr(1, nameEnd - 1);
    if (text[nameEnd] == '}') return Tag{name, "", nameEnd + 1};

    std::size_t begin = nameEnd + 1, end = text.find_first_of(Delimiters, begin);
    // The argument may not be empty and must be closed by "#}". In "{VAL#gold#}" the name ends at
    // 4, the argument runs from 5 to 9, and the length is 11.
    if (end == text.npos || end == begin || !text.substr(end).starts_with("#}")) return std::nullopt;
    return Tag{name, text.substr(begin, end - begin), end + 2};
}

std::string valueOf(const Tag& tag, const TaskInfo* taskInfo, const TaskData* taskData) {
    // Only clauses may be written as their number: "{0}" is no tag of ours.
    if (parseInt64(tag.name)) return "";
    std::optional<ACTIONPARAMTAGS> kind = parseKind<ACTIONPARAMTAGS>(tag.name);
    if (kind == ACTIONPARAMTAGS::VAL) return GameData::inst().getVal(std::string(tag.argument));
    if (kind == ACTIONPARAMTAGS::TMP) return GameData::inst().getTmp(std::string(tag.argument));
    if (kind == ACTIONPARAMTAGS::TASKLEFT && taskInfo && taskData) {
        // Gathered beyond the goal, nothing is left to do: never "-2 more".
        return std::to_string(std::max(0, safeSub(taskInfo->condition, taskData->value)));
    }
    return "";
}

}  // namespace

ScriptSender::ScriptSender(const TaskData& task) : taskId(task.id) {}

// An empty list passes. When the third condition is the first to fail the answer is 1002, and the
// later ones are not looked at.
int GameFunction::check(std::span<const ConditionInfo> conditions) {
    for (int i = 0; i < std::ssize(conditions); ++i) {
        if (!script::holds(conditions[i])) return FirstFailedCondition + i;
    }
    return 0;
}

void GameFunction::run(ScriptSender sender, std::span<const ActionFunctionInfo> actions) {
    if (depth_ >= MaxNesting) throw std::runtime_error("scripts start each other without end");
    Nesting nesting(depth_);
    // The count goes back to 1 after the largest int, because 0 means that no run is under way.
    runs_ = runs_ == std::numeric_limits<int>::max() ? 1 : runs_ + 1;
    running_.push_back(runs_);
    struct Done {
        std::vector<int>& running;
        ~Done() { running.pop_back(); }
    } done{running_};
    // Works on a copy, so the table's text keeps its tags for the next run. Filling in one action
    // at a time lets it read what the one before has set, such as {TMP#random_value#} after
    // RANDOM.
    for (ActionFunctionInfo action : actions) {
        ActionParamProcess(action);
        script::perform(sender, action);
    }
}

void GameFunction::onEvent(TASKEVENTTYPE type, int p1, int p2, int /*p3*/, int /*p4*/) {
    if (type == TASKEVENTTYPE::UPDATE || type == TASKEVENTTYPE::ONNEWVERSION) return;

    // A task's actions add and remove tasks.
    std::vector<int> ids;
    for (const auto& [id, task] : GameData::inst().playerData.tasks) ids.push_back(id);

    for (int id : ids) {
        // Looked up anew for each id, as an earlier task's actions may have removed this one. The
        // shared pointer also keeps the record alive when the task's own actions delete it, and
        // completeAtGoal still writes to it afterwards.
        std::shared_ptr<TaskData> task = GameData::inst().getTask(id);
        const TaskInfo* info = GameConfig::getTaskInfo(id);
        if (!task || !info) continue;
        for (const TaskEventInfo& clause : info->eventList) {
            if (clause.type != type) continue;
            script::advance(*task, clause, p1, p2);
            GameMessage::inst().dispatchEvent(GameMessage::EventTaskChange, id, task->value);
        }
        // Also reached when no clause matched, so a task that setTask started at its goal is
        // completed by the next event that gets this far.
        completeAtGoal(*task, *info);
    }
}

// A goal of 0 marks a task that repeats: it completes at 1 and then counts from 0 again.
void GameFunction::completeAtGoal(TaskData& task, const TaskInfo& info) {
    const bool repeats = info.condition == 0;
    if (task.completed || task.value < (repeats ? 1 : info.condition)) return;
    // Set before the actions run, so that an event they raise cannot complete the task a second
    // time.
    task.completed = true;
    if (check(info.actionConditionList) == 0) run(task, info.actionList);
    if (repeats) {
        task.value = 0;
        task.completed = false;
    }
}

void GameFunction::ActionParamProcess(ActionFunctionInfo& action) {
    for (std::string& parameter : action.sParam) parameter = TagParamProcess(parameter);
    // The numbers were read while the text still held its tags, so they have to be read again from
    // what took their place.
    action.parseNumbers();
}

std::string GameFunction::TagParamProcess(std::string_view text, const TaskInfo* taskInfo, const TaskData* taskData) {
    std::string result;
    while (!text.empty()) {
        if (std::optional<Tag> tag = leadingTag(text)) {
            // The value is appended and not scanned again, so a tag inside a value stays as text.
            result += valueOf(*tag, taskInfo, taskData);
            text.remove_prefix(tag->length);
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace game
