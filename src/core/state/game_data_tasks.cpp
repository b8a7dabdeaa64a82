/*
 * Keeps the player's tasks and two stores of text values by name. Tasks and vals live in
 * playerData, while getTmp and setTmp use mTmpVal, which loadNew empties. Numbers given to setVal
 * are stored as text and parsed again on reading.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

std::string valueOf(const OrderedMap<std::string, std::string>& values, const std::string& key) {
    auto found = values.find(key);
    return found == values.end() ? "" : found->second;
}

}  // namespace

void GameData::setTask(int key, int v) {
    if (auto task = getTask(key)) {
        task->value = v;
        announce(GameMessage::EventTaskChange, key, v);
    } else {
        playerData.tasks[key] = std::make_shared<TaskData>(TaskData{key, v});
        announce(GameMessage::EventAddTask, key, v);
    }
}

void GameData::delTask(int key) {
    if (playerData.tasks.erase(key) > 0) announce(GameMessage::EventDelTask, key);
}

std::shared_ptr<TaskData> GameData::getTask(int key) const { return findRecord(playerData.tasks, key); }

// Gives the task with the highest id below FirstSystemTask, which need not be the one added last:
// after 12 and then 3, it returns 12. Null when there is none above 0.
std::shared_ptr<TaskData> GameData::getLastTask() const {
    int last = 0;
    for (const auto& [id, task] : playerData.tasks) {
        if (id < TaskData::FirstSystemTask) last = std::max(last, id);
    }
    return last > 0 ? getTask(last) : nullptr;
}

std::string GameData::getVal(const std::string& key) const { return valueOf(playerData.vals, key); }

// A missing key and text that is no number both give 0, so neither can be told from a stored 0.
int GameData::getValN(const std::string& key) const { return parseInt(getVal(key)).value_or(0); }

void GameData::setVal(const std::string& key, std::string text) { playerData.vals[key] = std::move(text); }

void GameData::setVal(const std::string& key, int number) { setVal(key, std::to_string(number)); }

std::string GameData::getTmp(const std::string& key) const { return valueOf(mTmpVal, key); }

int GameData::getTmpN(const std::string& key) const { return parseInt(getTmp(key)).value_or(0); }

void GameData::setTmp(const std::string& key, std::string text) { mTmpVal[key] = std::move(text); }

}  // namespace game
