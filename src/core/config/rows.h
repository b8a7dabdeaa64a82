#pragma once

#include "core/config/item_info.h"

/// One record per table, whose `fields` are the table's columns; docs/tables.md describes them. Names,
/// titles and descriptions are keys of the string table or plain text.
namespace game {

/// The materials of a recipe or a structure fill this many places; an id of 0 or less leaves one empty.
inline constexpr int MaterialSlots = 4;
using MaterialList = std::array<int, MaterialSlots>;

struct MapInfo {
    int id = 0;
    int src = 0;  ///< the scene is "map" + this
    std::string name, desc, soundday, soundnight;
    int startmap = 0;  ///< above 0: offered as a start point, the largest first
    int startmap1 = 0;
    int motor = 0;    ///< 1: closed to the motorbike
    int weather = 0;  ///< above 0: the `month` of the climate row that holds here all year
    float centerx = 0, centery = 0, width = 0, height = 0;
    float wx = 0, wy = 0;  ///< its place on the world map
    int build = 0;         ///< the group of structures that may be built here; 0 for none

    void fields(Fields& f);
};

/// An object placed on a map for the player to use.
struct MapObjInfo {
    int id = 0, mapsrc = 0, src = 0;
    OperationIconType type = OperationIconType::none;
    std::string param_array;
    std::vector<int> param = std::vector<int>(4);  ///< `param_array`, parsed; never empty
    int state = 0;
    float x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0, sx = 0, sy = 0, sz = 0;
    float ccx = 0, ccy = 0, ccz = 0, csx = 0, csy = 0, csz = 0;  ///< the collider's centre and size

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
    /// 0 beyond the end.
    int paramAt(int index) const;
    bool canMove() const { return type == OperationIconType::motorbike; }
};

/// A kind of creature.
struct MonInfo {
    int id = 0;
    std::string name;
    int src = 0, sound = 0, RandomSound = 0, deathSound = 0;
    float speed = 0;
    int ai = 0;
    MonsterAI MonAI = MonsterAI::NONE;
    float view = 0;
    int hp = 0, attack = 0, defense = 0, quick = 0, dodge = 0;
    float attackSpeed = 0, attackDistance = 0;
    int attackType = 0;  ///< the item that it fires; 0 for melee
    int exp = 0, dropItemID = 0;
    std::string desc;

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
};

/// A spawn point.
struct MonGenInfo {
    int id = 0, type = 0, active = 0, mapId = 0;
    std::string monsterId;
    std::vector<int> monsters;  ///< `monsterId`, parsed; may be empty
    float x = 0, y = 0, z = 0;
    int rotationY = 0;
    float range = 0;
    std::vector<int> count;  ///< per level of the option `mon_num`
    int interval = 0;        ///< game minutes

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
    bool isActive() const { return active == 1; }
    /// 0 for a level that the table lacks.
    int countAt(int level) const;
};

/// A crafting recipe.
struct MakeInfo {
    int id = 0;
    int unlock = 0;                            ///< 1: known from the start
    int itemId = 0, itemIdL = 0, itemIdH = 0;  ///< the product at normal, low and high quality
    int itemCount = 0;
    float time = 0;
    MaterialList src{}, srcCount{};

    void fields(Fields& f);
};

/// What dismantling one of the item `id` gives.
struct RecoveryInfo {
    int id = 0;
    std::vector<int> src, srcCount;  ///< of equal length

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
};

/// One entry of the drop group `id`.
struct DropItemInfo {
    int id = 0, itemId = 0;
    int probability = 0;  ///< per cent
    int itemCountMin = 0, itemCountMax = 0;

    void fields(Fields& f);
};

struct DropItemGroupInfo {
    int id = 0;
    std::vector<DropItemInfo> mP100Items;  ///< those that always drop
    std::vector<DropItemInfo> mItems;
    int probabilityTotal = 0;  ///< of `mItems`

    void push(const DropItemInfo& entry);
    /// One of `mItems`, weighted by probability; null when there is none.
    const DropItemInfo* getRandomItem() const;
};

struct TalkButton {
    std::string title;
    std::vector<ConditionInfo> conditions;
    std::vector<ActionFunctionInfo> actions;  ///< run when the conditions pass
    std::vector<ActionFunctionInfo> elses;
};

/// One step of a dialogue. Its scripts are read by position: the actions, then four cells for each button.
struct TalkLine {
    static constexpr int ActionsCell = 2, FirstButtonCell = 3, CellsPerButton = 4, MaxButtons = 4;

    int id = 0;
    std::string say;
    std::vector<ActionFunctionInfo> acts;  ///< run when the line is shown
    std::vector<TalkButton> buttons;

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
};

struct NpcInfo {
    int id = 0;
    std::string name;
    int src = 0, img = 0, hide = 0, mapid = 0, showmap = 0;
    float speed = 0.5f;
    float x = 0, y = 0, z = 0, rotationY = 0;
    OrderedMap<int, TalkLine> talks;

    void fields(Fields& f);
    std::string getHeadImg() const;
    /// Null when there is no such line.
    const TalkLine* getTalkLine(int line) const;
};

struct TaskInfo {
    int id = 0;
    std::string title, desc;
    int condition = 0;  ///< the goal; with 0 the task completes at 1 and begins again
    std::string action, actioncondition, events;
    std::vector<ConditionInfo> actionConditionList;
    std::vector<ActionFunctionInfo> actionList;
    std::vector<TaskEventInfo> eventList;

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
};

struct StringInfo {
    std::string id, chinese;

    void fields(Fields& f);
};

struct WeatherInfo {
    enumWeatherType type = enumWeatherType::sunny;
    float probability = 0.1f;
    int duration = 120;  ///< the longest, in minutes

    /// From "type_probability_duration".
    static std::optional<WeatherInfo> parse(std::string_view text);
};

/// The climate of a month, or of the maps that have their own.
struct TimeSetInfo {
    /// The change in temperature for each `enumWeatherType`.
    static constexpr std::array<float, 5> WeatherTemperatures{0, -3, -6, -6, -10};

    int month = 0;
    float temperaturelow = 0, temperaturehigh = 0;
    std::array<float, 24> temps{};  ///< added by hour of the day
    std::string sweather;
    std::vector<WeatherInfo> weathers;

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
};

/// A new-game option. The three lists may differ in length.
struct GameOptionInfo {
    GameOptionType type = GameOptionType::none;
    int id = 0;
    std::string name;
    int def = 0;  ///< the index of the default choice
    std::vector<std::string> titles;
    std::vector<float> values;
    std::vector<int> level;  ///< the choice that each difficulty preset makes

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);
};

/// A starting item that a new game may choose.
struct InitItemInfo {
    int id = 0, item = 0, count = 0, isdefault = 0;

    void fields(Fields& f);
};

/// A structure that the player can build.
struct BuildInfo {
    int id = 0;
    std::string name;
    int unlock = 0;  ///< 0: never offered
    int group = 0;   ///< offered on the maps whose `build` equals it
    int img = 0, prefab = 0, hp = 0, defense = 0;
    MaterialList src{}, srcCount{}, tool{};
    std::vector<int> param;
    std::string desc;

    void fields(Fields& f);
    /// 0 beyond the end.
    int paramAt(int index) const;
    std::string getIconPath() const;
    std::string getPrefabName() const;
};

struct JobInfo {
    int job = 0;
    int skill = 0, point = 0;  ///< the `SkillType` that starts with that many points
    std::string skilldesc, desc;

    void fields(Fields& f);
};

/// The item `id` becomes `itemId` in `time` minutes.
struct ConversionInfo {
    int id = 0, itemId = 0, time = 0;

    void fields(Fields& f);
};
using DryingInfo = ConversionInfo;
using FermentationInfo = ConversionInfo;

/// A row of the system table: a tuning constant and its value.
struct GameSetupInfo {
    std::string name, value;

    void fields(Fields& f);
    int intValue() const { return parseInt(value).value_or(0); }
    float floatValue() const { return parseFloat(value).value_or(0); }
};

}  // namespace game
