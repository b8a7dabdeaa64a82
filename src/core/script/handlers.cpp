/*
 * Gives the script clauses their meaning: holds answers a condition, perform carries out an action
 * and advance moves a task's value on an event. State is changed through GameData, listeners are
 * told through GameMessage, and the video and the end screen go through Host. The engine fills in
 * the tags and reads the numbers anew before perform, so the parameters are used here as they
 * stand. Whether a task has reached its goal is not tested here but by the caller of advance.
 */
#include "core/script/handlers.h"

#include <algorithm>

#include "core/host.h"
#include "core/state/game_data.h"
#include "engine/base/preferences.h"
#include "foundation/game_message.h"

namespace game::script {

namespace {

// Random::range leaves out its upper end, as the draw of an index in randomLine also relies on, so
// one is added to let `high` itself come up: 1 and 6 ask for range(1, 7).
int randomUpTo(int low, int high) { return Random::range(low, safeAdd(high, 1)); }

// Draws among the lines before the first that is 0 or less: with 12, 15, 0, 0 the end is at place
// 2, and place 0 or 1 is picked.
int randomLine(const ActionFunctionInfo& action) {
    auto end = std::ranges::find_if(action.nParam, [](int line) { return line <= 0; });
    return action.nParam[Random::range(0, static_cast<int>(end - action.nParam.begin()))];
}

void goToLine(NpcData* npc, int line) {
    if (!npc) return;
    // The event carries no line, so the record has to hold it before the listeners are called.
    npc->CurrentTalkLine = line;
    GameMessage::inst().dispatchEvent(GameMessage::EventNpcTalkPushLine);
}

void showNpc(int id) {
    GameData& data = GameData::inst();
    data.getNpcData(id)->setShow(true);
    const NpcInfo* info = GameConfig::getNpcInfo(id);
    // Leaves who appeared, and where, for later actions and texts, such as {TMP#shownpc_name#}.
    // Without a row the other three are emptied, so that nothing remains of the character shown
    // before.
    data.setTmp("shownpc_id", std::to_string(id));
    data.setTmp("shownpc_map", info ? std::to_string(info->mapid) : "");
    data.setTmp("shownpc_name", info ? info->name : "");
    data.setTmp("shownpc_mapname", info ? GameConfig::getMapName(info->mapid) : "");
}

bool counts(const TaskEventInfo& clause, int p1) {
    const GameData& data = GameData::inst();
    const int i1 = clause.nParam[0], i2 = clause.nParam[1];
    using enum TASKEVENTTYPE;
    switch (clause.type) {
        case ONKILLMON:
        case ONNEARDOOR:
        case ONBUILD: return p1 == i1;
        case ONMAP: return p1 == 0 || p1 == i1;
        case ONGAMETIME: return data.getGameTimeDay() >= i1 && data.getGameTimeHour() >= i2;
        case ONDATECLOCK: {
            // getDate answers the month, which is not used here, and hands out the day through its
            // argument: a clause with 15 and 8 matches on the 15th of any month, in the hour that
            // begins at 8:00.
            int monthday = 0;
            data.getDate(monthday);
            return monthday == i1 && data.getGameTimeHour() == i2;
        }
        case ONDAY:
        case ONHOUR:
        case ONNEWGAME: return true;
        // ONITEMCOUNT ends here, because advance takes its value from the event instead of adding
        // one.
        default: return false;
    }
}

/// A task that counts an item of the bag starts from what the bag holds, so that what it says is left is true from
/// the start and not only from the next change of that item.
void setTask(int id) {
    GameData& data = GameData::inst();
    data.setTask(id, 0);
    const TaskInfo* info = GameConfig::getTaskInfo(id);
    const std::shared_ptr<TaskData> task = data.getTask(id);
    if (!info || !task) return;
    for (const TaskEventInfo& clause : info->eventList) {
        if (clause.type != TASKEVENTTYPE::ONITEMCOUNT) continue;
        task->value = data.getItemCount(clause.nParam[0]);
        // The value was written straight into the record, so the change has to be announced here.
        GameMessage::inst().dispatchEvent(GameMessage::EventTaskChange, id, task->value);
    }
}

}  // namespace

bool holds(const ConditionInfo& condition) {
    const GameData& data = GameData::inst();
    const int i1 = condition.nParam[0], i2 = condition.nParam[1];
    using enum CONDITIONTYPE;
    switch (condition.type) {
        case CHECKITEMCOUNT: return data.getItemCount(i1) >= i2;
        case CHECKITEMCOUNTLESS: return data.getItemCount(i1) < i2;
        case HAVEPET: return data.havePet(i1);
        case CHECKTASK: return data.getTask(i1) != nullptr;
        case CHECKTASKEND: return data.getTask(i1) && data.getTask(i1)->completed;
        case BUILDING: return data.findBuildingData(i1) != nullptr;
        case EQUIPMENT: return data.getEquipmentItem(i1) != nullptr;
        // The key is text and only the second parameter is a number. A missing value reads as 0,
        // so CHECKVAL(stage,0) also holds before the value was ever set.
        case CHECKVAL: return data.getValN(condition.sParam[0]) == i2;
        case CHECKMON: return Host::current().isSpawnPointExhausted(i1);
        case BAGEMPTY: return data.playerData.items.empty();
        // One worn item is enough to fail; the test is true only when all slots are empty.
        case EQUIPMENTEMPTY: return std::ranges::all_of(data.playerData.eqitems, std::logical_not{});
        case KILLMON:
        case LEVEL: break;
    }
    return false;
}

void perform(const ScriptSender& sender, const ActionFunctionInfo& action) {
    GameData& data = GameData::inst();
    GameMessage& bus = GameMessage::inst();
    const int i1 = action.nParam[0], i2 = action.nParam[1];
    const std::string &s1 = action.sParam[0], &s2 = action.sParam[1];
    using enum ACTIONFUNCTIONTYPE;
    switch (action.type) {
        case TAKEITEM: return data.delItem(i1, i2, true);
        case GIVEITEM: return data.addItem(i1, i2, true);
        case LOCKALLITEM: return data.lockAllItem(true);
        case UNLOCKALLITEM: return data.unlockAllItem();

        case GOQUESTION: return goToLine(sender.npc, i1);
        case RANDGOQUESTION: return goToLine(sender.npc, randomLine(action));
        case SETQUESTION:
            // Unlike GOQUESTION this raises no event; it only notes the line.
            if (sender.npc) sender.npc->CurrentTalkLine = i1;
            return;
        case CLOSE: return bus.dispatchEvent(GameMessage::EventNpcTalkClose);

        case SETTASK: return setTask(i1);
        case DELTASK: return data.delTask(i1);
        case GOTASK:
            // The task whose actions run gives way to the next one. The sender holds its own copy
            // of the id, not a reference into the record that delTask removes. A sender without a
            // task changes nothing.
            if (!sender.taskId) return;
            data.delTask(*sender.taskId);
            return setTask(i1);

        case ADDPET: return data.addPet(i1, i2);
        case DELPET: return data.delPet(i1);
        case REMOVENPC: return data.getNpcData(i1)->setShow(false);
        // With a second number the character is drawn from a span of ids: SHOWNPC(100,103) shows
        // one of the four from 100 to 103.
        case SHOWNPC: return showNpc(i2 > 0 ? randomUpTo(i1, i2) : i1);
        case MONGEN: return data.setMonGenActive(i1, i1 >= 0);
        case SETOBJ:
            data.getOPIconData(i1, true)->state = i2;
            return bus.dispatchEvent(GameMessage::EventSetObjState, i1, i2);
        // The first parameter is sent as a whole number, the other three with their fractions.
        case MAPMOVE:
            return bus.dispatchEvent(GameMessage::EventMapMove,
                                     EventData{i1, action.fParam[1], action.fParam[2], action.fParam[3]});
        // A negative number turns the clock back, but not below 0: at minute 30, -45 gives 0. The
        // minutes are added at once, without the steps that update takes.
        case ADDGAMETIME: data.playerData.gameTime = std::max(0, safeAdd(data.playerData.gameTime, i1)); return;

        case SETVAL: return data.setVal(s1, s2);
        case SETTMP: return data.setTmp(s1, s2);
        // A value that is missing or no number counts as 0, so the first ADD(n,5) stores "5".
        case ADD: return data.setTmp(s1, std::to_string(safeAdd(data.getTmpN(s1), i2)));
        case RANDOM: return data.setTmp("random_value", std::to_string(randomUpTo(i1, i2)));

        case GUIDE: return bus.dispatchEvent(GameMessage::EventGuide, i1);
        case SHOWMESSAGE: return bus.dispatchEvent(GameMessage::EventShowMessage, i1);
        case PLAYVIDEO: return Host::current().playVideo(s1);
        case SHOWGAMEOVER: Preferences::setInt(GameConfig::showCommentDialog, 1); return Host::current().showGameEnd();
        // The flag is set before the event, so that it already stands when the restart leads to
        // the title panel that reads it.
        case NEWGAME: GameData::jumpNewGame = true; return bus.dispatchEvent(GameMessage::EventRestart);

        case GETVAL:
        case GETTMP: return;
    }
}

// ONITEMCOUNT replaces the value with the event's count, so it can fall as well as rise: the event
// values 10058 and 4 set a task for item 10058 to 4. The kinds that pass counts add one instead.
void advance(TaskData& task, const TaskEventInfo& clause, int p1, int p2) {
    if (clause.type == TASKEVENTTYPE::ONITEMCOUNT && p1 == clause.nParam[0]) task.value = p2;
    if (counts(clause, p1)) task.value = safeAdd(task.value, 1);
}

}  // namespace game::script
