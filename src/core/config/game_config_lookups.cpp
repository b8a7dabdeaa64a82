/*
 * Answers questions about the loaded tables without changing them. Lookups by key go straight to
 * the map, while those by another column walk the rows and take the first match; both hand out
 * pointers into the tables themselves. Text lookups fold the key to lower case and fall back to
 * the key when there is no text. The calendar functions are plain arithmetic on day and month
 * numbers counted from 0.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include "core/config/game_config.h"

namespace game {

namespace {

constexpr int DaysPerYear = 365;
constexpr int MonthsPerSeason = 3;

// The pointer leads into the table's own storage, so it lasts as long as the row does.
template <class Row>
const Row* byId(const OrderedMap<int, Row>& table, int id) {
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

// Searches from the front, so the earliest row wins when several hold the value.
template <class Row>
const Row* firstWith(const std::vector<Row>& table, int Row::*column, int value) {
    auto found = std::ranges::find(table, value, column);
    return found == table.end() ? nullptr : &*found;
}

// For a map searched by a column other than its key. The binding is a reference, so the address is
// that of the stored row and not of a copy.
template <class Row>
const Row* firstWith(const OrderedMap<int, Row>& table, int Row::*column, int value) {
    for (const auto& [id, row] : table) {
        if (row.*column == value) return &row;
    }
    return nullptr;
}

}  // namespace

const ItemInfo* GameConfig::getItemInfo(int id) { return byId(m_itemInfoList, id); }
const MapInfo* GameConfig::GetMapInfo(int id) { return byId(m_mapInfoList, id); }
const MapObjInfo* GameConfig::getMapObjInfo(int id) { return byId(m_mapObjInfoList, id); }
const MonInfo* GameConfig::getMonsterInfo(int id) { return byId(m_monsterInfo, id); }
const std::vector<MonGenInfo>* GameConfig::getMonGenList(int mapid) { return byId(m_monGenInfo, mapid); }
const MakeInfo* GameConfig::getMakeInfo(int id) { return byId(m_makeInfoList, id); }
const RecoveryInfo* GameConfig::getRecoveryInfo(int itemdef) { return byId(m_recoveryInfoList, itemdef); }
const DropItemGroupInfo* GameConfig::getDropItemGroupInfo(int id) { return byId(m_dropItemInfo, id); }
const NpcInfo* GameConfig::getNpcInfo(int npcid) { return byId(m_npcInfoMap, npcid); }
const TaskInfo* GameConfig::getTaskInfo(int taskid) { return byId(m_tasks, taskid); }
const BuildInfo* GameConfig::getBuildInfo(int def) { return byId(m_buildInfoList, def); }
const DryingInfo* GameConfig::getDryingInfo(int srcid) { return byId(m_dryingInfoList, srcid); }
const FermentationInfo* GameConfig::getFermentationInfo(int srcid) { return byId(m_fermentationInfoList, srcid); }

const MapInfo* GameConfig::findMapInfoBySrc(int src) { return firstWith(m_mapInfoList, &MapInfo::src, src); }
const JobInfo* GameConfig::getJobInfo(int job) { return firstWith(m_jobs, &JobInfo::job, job); }
const InitItemInfo* GameConfig::getInitItemInfo(int id) { return firstWith(initItems, &InitItemInfo::id, id); }
const TimeSetInfo* GameConfig::getTimeSetInfo(int id) { return firstWith(timesets, &TimeSetInfo::month, id); }

const GameOptionInfo* GameConfig::getGameOptionInfo(GameOptionType t) {
    return firstWith(gameOptions, &GameOptionInfo::id, static_cast<int>(t));
}

const DryingInfo* GameConfig::getDryingInfoByItem(int itemid) {
    return firstWith(m_dryingInfoList, &DryingInfo::itemId, itemid);
}

const FermentationInfo* GameConfig::getFermentationInfoByItem(int itemid) {
    return firstWith(m_fermentationInfoList, &FermentationInfo::itemId, itemid);
}

const TimeSetInfo* GameConfig::getMonthInfo(int month) {
    // Both bounds are checked before indexing, so a negative month and an empty table give null.
    return month >= 0 && month < std::ssize(timesets) ? &timesets[month] : nullptr;
}

std::string GameConfig::getMapName(int id) {
    const MapInfo* map = GetMapInfo(id);
    return map ? map->name : "";
}

const MapObjInfo* GameConfig::getGateMapObjInfo(int mapid, int gamenum) {
    for (const auto& [id, object] : m_mapObjInfoList) {
        // The kind is tested first, so another object whose numbers happen to match is passed
        // over.
        if (object.type != OperationIconType::mapGate) continue;
        if (object.mapsrc == mapid && object.paramAt(0) == gamenum) return &object;
    }
    return nullptr;
}

const MonGenInfo* GameConfig::getMonGenInfo(int id) {
    // Points are grouped by map and not keyed by their own id, so each map's list is searched in
    // turn.
    for (const auto& [map, points] : m_monGenInfo) {
        if (const MonGenInfo* point = firstWith(points, &MonGenInfo::id, id)) return point;
    }
    return nullptr;
}

std::vector<const NpcInfo*> GameConfig::getNpcInfoListWithMap(int mapid) {
    std::vector<const NpcInfo*> found;
    for (const auto& [id, npc] : m_npcInfoMap) {
        if (npc.mapid == mapid) found.push_back(&npc);
    }
    return found;
}

bool GameConfig::getString(std::string_view key, std::string& text) {
    // The load stores the keys in lower case, so the key sought must be folded in the same way.
    auto found = m_strings.find(toLower(key));
    if (found == m_strings.end()) return false;
    text = found->second.chinese;
    return true;
}

std::string GameConfig::getStr(std::string_view key) {
    std::string text;
    if (getString(key, text)) return text;
    text = toLower(key);
    static std::set<std::string> reported;
    // The set outlasts the call, and an insert succeeds only the first time, which limits the
    // warning to one for each key. The prefix is tested first, so other keys never enter the set.
    if (text.starts_with("s_") && reported.insert(text).second) Log::warning("The string table lacks " + text);
    return text;
}

std::string GameConfig::getStr(std::string_view key, std::string_view defkey) {
    std::string text;
    // A missing first key passes without a warning. The fallback goes through the full lookup, so
    // it can warn and come back as its own key.
    return getString(key, text) ? text : getStr(defkey);
}

// Hour 7 asks for "s_timetitle_7".
std::string GameConfig::getTimeTitle(int hour) { return getStr(format("s_timetitle_{0}", hour)); }

int GameConfig::getDate(int day, int& dt) {
    // The remainder of a negative day is negative, so a year is added and the remainder taken
    // again. Day -1 becomes 364, the last of December, and day 365 becomes 0.
    dt = (day % DaysPerYear + DaysPerYear) % DaysPerYear;
    // Whole months are taken off until the rest fits. Day 59 loses 31 and then 28, leaving day 0
    // of month 2, the first of March. The rest is below 365, the sum of the months, so the loop
    // stops by month 11.
    int month = 0;
    while (dt >= monthDays[month]) dt -= monthDays[month++];
    return month;
}

std::string GameConfig::getDateStr(int day) {
    int dt = 0;
    int month = getDate(day, dt);
    return format("{0}-{1}", month + 1, dt + 1);
}

int GameConfig::getMonthFirstDay(int month) {
    if (month < 0 || month >= std::ssize(monthDays)) return 0;
    // Adds up the months before this one: month 2 gives 31 + 28 = 59.
    return std::accumulate(monthDays.begin(), monthDays.begin() + month, 0);
}

enumSeason GameConfig::getSeason(int month) {
    // Adding a season before dividing skips the value for none: months 0 to 2 give 1, spring, and
    // month 11 gives 14 / 3 = 4, winter. The cast checks nothing, so pass a month from 0 to 11.
    return static_cast<enumSeason>(safeAdd(month, MonthsPerSeason) / MonthsPerSeason);
}

}  // namespace game
