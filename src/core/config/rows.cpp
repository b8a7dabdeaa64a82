/*
 * Binds each record to the columns of its table and turns cells that pack several values into
 * typed lists. `fields` hands the members to the reader, whose names must equal the header's; a
 * member without a column keeps its default. Where a record has `Serialized`, `TableReader::read`
 * calls it after the columns are filled, so it can parse the text members or the raw cells. A
 * `ReadError` from either step makes `readTable` leave the whole row out. The lookups answer a
 * missing element with 0 or null instead of failing.
 */
#include "core/config/rows.h"

namespace game {

namespace {

// The probability, in per cent, that takes an entry out of the weighted draw.
constexpr int Always = 100;

// Lists from a table may be shorter than their readers expect, so an index past the end, or a
// negative one, reads as 0.
int elementOrZero(const std::vector<int>& values, int index) {
    return index >= 0 && index < std::ssize(values) ? values[index] : 0;
}

}  // namespace

void MapInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, src, name, desc, soundday, soundnight, startmap, startmap1, motor, weather, centerx, centery,
                  width, height, wx, wy, build);
}

void MapObjInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, mapsrc, src, type, param_array, state, x, y, z, rx, ry, rz, sx, sy, sz, ccx, ccy, ccz, csx,
                  csy, csz);
}

void MapObjInfo::Serialized(const CsvRow&) {
    // Drops the four zeros that the member starts with; the parsed numbers would otherwise come
    // after them.
    param.clear();
    for (const std::string& part : split(param_array, '_')) {
        std::optional<int> number = parseInt(part);
        // One bad piece rejects the row. The column is named here because `fill` adds names only
        // to errors raised while it reads the columns, and this runs later.
        if (!number) throw ReadError("\"" + part + "\" is not a whole number", {"param_array"});
        param.push_back(*number);
    }
}

int MapObjInfo::paramAt(int index) const { return elementOrZero(param, index); }

void MonInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, name, src, sound, RandomSound, deathSound, speed, ai, view, hp, attack, defense, quick, dodge,
                  attackSpeed, attackDistance, attackType, exp, dropItemID, desc);
}

// `ai` is the column as read and `MonAI` its typed copy; a later change to one does not reach the
// other.
void MonInfo::Serialized(const CsvRow&) { MonAI = static_cast<MonsterAI>(ai); }

void MonGenInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, type, active, mapId, monsterId, x, y, z, rotationY, range, count, interval);
}

void MonGenInfo::Serialized(const CsvRow&) {
    for (const std::string& part : split(monsterId, '|')) {
        // A piece that is not a number is skipped instead of rejecting the row: "3|x|5" gives 3
        // and 5.
        if (std::optional<int> monster = parseInt(part)) monsters.push_back(*monster);
    }
}

int MonGenInfo::countAt(int level) const { return elementOrZero(count, level); }

void MakeInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, unlock, itemId, itemIdL, itemIdH, itemCount, time, src, srcCount);
}

void RecoveryInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, src, srcCount); }
// Keeps the two lists parallel: an item without a count gets 0, and surplus counts are cut.
void RecoveryInfo::Serialized(const CsvRow&) { srcCount.resize(src.size()); }

void DropItemInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, itemId, probability, itemCountMin, itemCountMax); }

// An entry of exactly 100 stays out of the total, so it does not change the odds of the others.
void DropItemGroupInfo::push(const DropItemInfo& entry) {
    if (entry.probability == Always) return mP100Items.push_back(entry);
    mItems.push_back(entry);
    probabilityTotal = safeAdd(probabilityTotal, entry.probability);
}

// Takes the first entry whose running sum exceeds the roll. With probabilities 20 and 30 the total
// is 50: rolls 0 to 19 give the first entry, 20 to 49 the second. The weights are thus shares of
// the total, not of 100.
const DropItemInfo* DropItemGroupInfo::getRandomItem() const {
    int roll = Random::range(0, probabilityTotal);
    // Wider than the entries' `int`, so that adding them up cannot overflow.
    std::int64_t sum = 0;
    for (const DropItemInfo& entry : mItems) {
        sum += entry.probability;
        if (roll < sum) return &entry;
    }
    return nullptr;
}

void TalkLine::fields(Fields& f) { ENGINE_FIELDS(f, id, say); }

void TalkLine::Serialized(const CsvRow& cells) {
    // Guards the fixed positions read below: 3 + 4 * 4 = 19. Further cells are ignored.
    if (cells.size() < FirstButtonCell + MaxButtons * CellsPerButton) throw ReadError("a talk line needs 19 cells");
    acts = ActionFunctionInfo::parseLines(cells[ActionsCell]);
    for (int k = 0; k < MaxButtons; ++k) {
        // The third button (k = 2) starts at cell 3 + 2 * 4 = 11; its cells are title, conditions,
        // actions and else-actions.
        auto button = std::span(cells).subspan(FirstButtonCell + k * CellsPerButton);
        // A place without title and conditions is left out even if it has actions. Later places
        // are still read, so an index into `buttons` may be lower than the place in the table.
        if (button[0].empty() && button[1].empty()) continue;
        buttons.push_back({.title = button[0],
                           .conditions = ConditionInfo::parseLines(button[1]),
                           .actions = ActionFunctionInfo::parseLines(button[2]),
                           .elses = ActionFunctionInfo::parseLines(button[3])});
    }
}

void NpcInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, name, src, img, hide, mapid, showmap, speed, x, y, z, rotationY);
}
std::string NpcInfo::getHeadImg() const { return format("images/npc_icon/npc{0}.png", img); }

// The pointer leads into `talks`, so it must not be kept past a change to that map or the end of
// this record.
const TalkLine* NpcInfo::getTalkLine(int line) const {
    auto found = talks.find(line);
    return found == talks.end() ? nullptr : &found->second;
}

void TaskInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, title, desc, condition, action, actioncondition, events); }

void TaskInfo::Serialized(const CsvRow&) {
    actionConditionList = ConditionInfo::parseLines(actioncondition);
    actionList = ActionFunctionInfo::parseLines(action);
    eventList = TaskEventInfo::parseLines(events);
}

void StringInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, chinese); }

// The type may be written as a name or as its number: "sunny_0.2_90" gives sunny, 0.2 and 90.
// Pieces after the third are ignored.
std::optional<WeatherInfo> WeatherInfo::parse(std::string_view text) {
    std::vector<std::string> pieces = split(text, '_');
    if (pieces.size() < 3) return std::nullopt;
    std::optional<float> probability = parseFloat(pieces[1]);
    std::optional<int> duration = parseInt(pieces[2]);
    if (!probability || !duration) return std::nullopt;
    // A weather indexes tables and effects, so a number that names none is refused like a wrong name.
    for (auto [name, type] : enumNames(enumWeatherType{})) {
        if (pieces[0] == name || parseInt(pieces[0]) == static_cast<int>(type))
            return WeatherInfo{type, *probability, *duration};
    }
    return std::nullopt;
}

void TimeSetInfo::fields(Fields& f) { ENGINE_FIELDS(f, month, temperaturelow, temperaturehigh, temps, sweather); }

void TimeSetInfo::Serialized(const CsvRow&) {
    for (const std::string& part : split(sweather, '|')) {
        // An entry that does not parse is dropped and the rest are kept, so `weathers` may end up
        // empty.
        if (std::optional<WeatherInfo> weather = WeatherInfo::parse(part)) weathers.push_back(*weather);
    }
}

void GameOptionInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, name, def, titles, values, level); }

// Lists of unequal length are left as they are. The test of the first title also guarantees that
// the trimming loop below stops before the list runs out.
void GameOptionInfo::Serialized(const CsvRow&) {
    type = static_cast<GameOptionType>(id);
    // All options share the table's columns, so one with fewer choices leaves its last titles empty.
    if (titles.size() != values.size() || titles.empty() || titles.front().empty()) return;
    while (titles.back().empty()) titles.pop_back();
    // Cuts the values of the removed choices: five columns with titles in the first three leave
    // three of each.
    values.resize(titles.size());
}

void InitItemInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, item, count, isdefault); }

void BuildInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, name, unlock, group, img, prefab, hp, defense, src, srcCount, tool, param, desc);
}

int BuildInfo::paramAt(int index) const { return elementOrZero(param, index); }
std::string BuildInfo::getIconPath() const { return format("images/build_img/build{0}.png", img); }
std::string BuildInfo::getPrefabName() const { return format("obj/obj{0}.prefab", prefab); }

void JobInfo::fields(Fields& f) { ENGINE_FIELDS(f, job, skill, point, skilldesc, desc); }
void ConversionInfo::fields(Fields& f) { ENGINE_FIELDS(f, id, itemId, time); }
// Both columns stay text because the constants differ in type; the conversion happens when a value
// is applied.
void GameSetupInfo::fields(Fields& f) { ENGINE_FIELDS(f, name, value); }

}  // namespace game
