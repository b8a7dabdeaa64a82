/*
 * Checks the game's tables row by row: that numbers can be read, that ids lead to existing rows,
 * and that the named pictures, prefabs, sounds, scenes and texts exist. checkTables runs one
 * function for each group of tables, all sharing a RowChecker, which supplies the rows as typed
 * records and takes the complaints. Clauses inside cells go on to the script checks. Once the
 * tables have been walked, it refuses others, and only for a whole game does it look for missing
 * tables and for rows that the code itself relies on.
 */
#include <algorithm>
#include <set>

#include "core/config/game_config.h"
#include "pack/check_scripts.h"
#include "pack/checks.h"

namespace pack {

using namespace game;

namespace {

// The first parameter of a door with this value makes the second one the id of an item, which then
// has to exist.
constexpr int LockedDoor = 2;

bool isSkill(int number) { return number >= 0 && number < static_cast<int>(SkillType::count); }

void checkTextKeys(const Content& content, Problems& problems) {
    for (const auto& [path, table] : content.tables) {
        for (const Table::Row& row : table.rows) {
            for (const std::string& cell : row.cells) {
                // Every cell of every table is looked at, whatever its column. Lower case is used
                // only to recognise a key; the lookup gets the cell as written.
                if (isTextKey(toLower(cell)) && !content.hasText(cell))
                    problems.add(row.place, "no text has the key " + cell);
            }
        }
    }
}

void checkItemList(RowChecker& check, std::span<const int> items) {
    for (int item : items) check.optionalRow("item", item);
}

/// The parameters that the game reads as decimals for an item of this kind; it reads the others as whole
/// numbers.
std::set<int> decimalParameters(EnumItemType kind) {
    // The numbers are positions in ItemInfo::p counted from 0, so {5, 6} stands for p5 and p6.
    switch (kind) {
        case ITEMTYPE_WEAPON:
        case ITEMTYPE_WEAPON_LIGHT:
        case ITEMTYPE_SPEAR: return {5, 6};  // reach, stamina per hit
        case ITEMTYPE_GUN:
        case ITEMTYPE_HANDGUN: return {4, 5};  // hit rate, reach
        case ITEMTYPE_FISHINGROD: return {5};
        case ITEMTYPE_BAIT: return {4};  // chance of a catch
        case ITEMTYPE_BULLET:
        case ITEMTYPE_GRENADE: return {0, 3};  // throwing distance, range of a second-kind bullet
        default: return {};
    }
}

bool isEaten(EnumItemType kind) {
    return kind == ITEMTYPE_EAT || kind == ITEMTYPE_BOTTLE || kind == ITEMTYPE_MEDICINE || kind == ITEMTYPE_BAIT;
}

/// The game reads a parameter that is no number as 0, so that a slip in one would pass unseen. The
/// parameters after the last one given may be left out, and read as 0.
void checkParameterNumbers(RowChecker& check, const ItemInfo& item) {
    const auto given = [&](int k) { return k < std::ssize(item.p) && !trim(item.p[k]).empty(); };
    // Ends as the position of the last filled parameter, or -1 if there is none, in which case the
    // loop below does nothing. For the cells 5, blank, 3, blank it is 2: p1 is reported as a gap,
    // and p3 may stay blank.
    int last = -1;
    for (int k = 0; k < std::ssize(item.p); ++k) last = given(k) ? k : last;
    const std::set<int> decimals = decimalParameters(item.itemType);
    for (int k = 0; k <= last; ++k) {
        const std::string& cell = item.p[k];
        if (!given(k)) {
            check.require(false, format("p{0} is empty; write 0 for a parameter of no use", k));
        } else if (!parseFloat(cell)) {
            check.require(false, format("p{0}: {1} is not a number", k, inQuotes(cell)));
        } else {
            // The cell is known to be a number here, so only a fraction in the wrong place is left
            // to refuse: 1.5 passes as p5 of a spear but not as its p0.
            check.require(
                parseInt(cell) || decimals.contains(k),
                format("p{0}: {1} is not a whole number, which this kind of item needs there", k, inQuotes(cell)));
        }
    }
    // An effect of eating is an attribute and its amount.
    for (int effect : {0, 2}) {
        // The pairs are p0 with p1 and p2 with p3. Comparing with last catches an amount missing
        // at the end; a gap before a later parameter was already reported above, so it is not
        // reported twice. If p2 is 4 and nothing follows, last is 2 and p3 is asked for.
        check.require(!isEaten(item.itemType) || item.np[effect] == 0 || effect + 1 <= last,
                      format("p{0} is empty; the effect that p{1} names needs an amount", effect + 1, effect));
    }
}

void checkItemParameters(RowChecker& check, const ItemInfo& item) {
    checkParameterNumbers(check, item);
    switch (item.itemType) {
        case ITEMTYPE_FORMULA: return check.row("make", item.p0());
        case ITEMTYPE_MAP:
        case ITEMTYPE_MAPMOVE: return check.row("mapinfo", item.p0());
        case ITEMTYPE_SKILLBOOK: return check.require(isSkill(item.p0()), "p0 is no skill");
        case ITEMTYPE_SEED:
            // A seed needs two things, the prefab of its plant and the item row in p4.
            check.asset(format("plants/plant{0}.prefab", item.p3()));
            return check.row("item", item.p4());
        case ITEMTYPE_WEAPON_LIGHT: return check.asset(format("item/light{0}.prefab", item.p4()));
        case ITEMTYPE_LIGHTING: return check.asset(format("item/light{0}.prefab", item.p1()));
        case ITEMTYPE_GUN:
        case ITEMTYPE_HANDGUN: return check.row("item", item.p2());
        case ITEMTYPE_BULLET:
        case ITEMTYPE_GRENADE: return check.asset(format("bullet/bullet{0}.prefab", item.p1()));
        case ITEMTYPE_BUILDING: return check.asset(format("obj/obj{0}.prefab", item.p0()));
        // A script item keeps its actions in desc. The empty owner means neither a talk nor a
        // task, so actions that work only there are refused.
        case ITEMTYPE_SCRIPT: return checkActions(check, item.desc, {});
        default: return;
    }
}

void checkItems(RowChecker& check) {
    check.each<ItemInfo>("item", [&](const ItemInfo& item) {
        check.require(item.stack > 0, "stack must be at least 1");
        check.asset(item.getIconPath());
        if (item.itemType == ITEMTYPE_CLOTHES) {
            // Clothes use a role prefab chosen by src. Other items need a prefab only if src is
            // above 0 or they are held as weapons, so a plain item with src 0 passes without one.
            check.asset(format("role/role{0}.prefab", item.src));
        } else if (item.src > 0 || item.getEquipmentPos() == EnumEquipmentPos::weapon) {
            check.asset(item.getPrefabName());
        }
        checkItemList(check, std::array{item.rot, item.priceitem});
        checkItemParameters(check, item);
    });
    check.each<DropItemInfo>("dropitem", [&](const DropItemInfo& drop) {
        check.row("item", drop.itemId);
        check.require(drop.itemCountMin <= drop.itemCountMax, "itemCountMin is above itemCountMax");
    });
}

void checkRecipes(RowChecker& check) {
    check.each<MakeInfo>("make", [&](const MakeInfo& recipe) {
        check.row("item", recipe.itemId);
        checkItemList(check, std::array{recipe.itemIdL, recipe.itemIdH});
        checkItemList(check, recipe.src);
    });
    check.each<RecoveryInfo>("recovery", [&](const RecoveryInfo& yield) {
        check.row("item", yield.id);
        checkItemList(check, yield.src);
    });
    // Both tables have the same row type and so share one check: the row's own id and its itemId
    // must each be an item.
    for (const std::string table : {"drying", "fermentation"}) {
        check.each<ConversionInfo>(table, [&](const ConversionInfo& recipe) {
            check.row("item", recipe.id);
            check.row("item", recipe.itemId);
        });
    }
    check.each<BuildInfo>("build", [&](const BuildInfo& build) {
        check.asset(build.getIconPath());
        check.asset(build.getPrefabName());
        checkItemList(check, build.src);
        checkItemList(check, build.tool);
    });
}

void checkObjectParameters(RowChecker& check, const MapObjInfo& object) {
    using enum OperationIconType;
    switch (object.type) {
        case box:
        case shop:
        case fishing: return check.row("dropitem", object.paramAt(0));
        case road: return check.textKey(format("S_{0}", object.paramAt(0)));
        case mapGate: return check.row("mapinfo", object.paramAt(1));
        case npc: return check.row("npc", object.paramAt(0));
        case make:
            // All parameters of this object are recipe ids, where most other types use fixed
            // positions.
            for (int recipe : object.param) check.optionalRow("make", recipe);
            return;
        case door:
        case hideDoor:
            // With parameters 2 and 15, item 15 must exist; with any other first value the second
            // is not looked at.
            if (object.paramAt(0) == LockedDoor) check.row("item", object.paramAt(1));
            return;
        default: return;
    }
}

void checkObjects(RowChecker& check) {
    // Holds each gate as its map and its number there. It must be complete before arrivals are
    // checked, because a gate may lead to one that stands in a later row, hence the second walk
    // over the same table.
    std::set<std::pair<int, int>> gates;
    check.each<MapObjInfo>("objs", [&](const MapObjInfo& object) {
        check.row("mapinfo", object.mapsrc);
        check.asset(format("obj/obj{0}.prefab", object.src));
        checkObjectParameters(check, object);
        if (object.type == OperationIconType::mapGate) gates.emplace(object.mapsrc, object.paramAt(0));
    });
    const auto checkArrival = [&](int map, int gate) {
        // A gate number of 0 or less asks for no particular gate and passes. Otherwise the pair
        // must be known: a gate on map 3 with parameters 1, 5, 2 is stored as (3, 1) and needs (5,
        // 2).
        check.require(gate <= 0 || gates.contains({map, gate}), format("map {0} has no gate {1}", map, gate));
    };
    check.each<MapObjInfo>("objs", [&](const MapObjInfo& object) {
        if (object.type == OperationIconType::mapGate) checkArrival(object.paramAt(1), object.paramAt(2));
    });
    // Items that move the player are checked here and not with the other items, since they need
    // the collected gates: p0 is the map and p1 the gate.
    check.each<ItemInfo>("item", [&](const ItemInfo& item) {
        if (item.itemType == ITEMTYPE_MAPMOVE) checkArrival(item.p0(), item.p1());
    });
}

void checkMaps(RowChecker& check) {
    // Filled from timesets first, so that the walk over mapinfo can look up each map's weather in
    // it.
    std::set<int> climates;
    check.each<TimeSetInfo>("timesets", [&](const TimeSetInfo& climate) {
        climates.insert(climate.month);
        for (const std::string& part : split(climate.sweather, '|')) {
            // An empty part is allowed, so an empty cell or a doubled | is no mistake.
            check.require(part.empty() || WeatherInfo::parse(part), inQuotes(part) + " is not weather_chance_minutes");
        }
    });
    check.each<MapInfo>("mapinfo", [&](const MapInfo& map) {
        // Some records store a map's id where others compare its scene number.
        check.require(map.id == map.src, "a map's src must equal its id");
        check.scene(format("map{0}", map.src));
        check.sound(map.soundday);
        check.sound(map.soundnight);
        // Only a weather above 0 refers to a month; for the rest there is nothing to find.
        check.require(map.weather <= 0 || climates.contains(map.weather),
                      format("timesets has no month {0}", map.weather));
    });
}

void checkCreatures(RowChecker& check) {
    check.each<MonInfo>("mon", [&](const MonInfo& creature) {
        check.asset(format("mon/mon{0}.prefab", creature.src));
        for (int sound : {creature.sound, creature.RandomSound, creature.deathSound}) {
            // A sound of 0 or less is skipped, while 7 needs the sound mon/m7.
            if (sound > 0) check.sound(format("mon/m{0}", sound));
        }
        check.optionalRow("item", creature.attackType);
        check.optionalRow("dropitem", creature.dropItemID);
    });
    check.each<MonGenInfo>("mongen", [&](const MonGenInfo& point) {
        check.optionalRow("mapinfo", point.mapId);
        // The parsed ids are counted against the written parts, so that a part which did not
        // become an id is noticed and not silently dropped.
        check.require(point.monsters.size() == split(point.monsterId, '|').size(), "monsterId must be ids joined by |");
        for (int creature : point.monsters) check.row("mon", creature);
    });
}

void checkTalk(RowChecker& check, const std::string& table) {
    // The typed line goes unused; the clauses are read from the raw cells of the current row.
    check.each<TalkLine>(table, [&](const TalkLine&) {
        // Naming the table itself makes jumps look for their target lines within the same
        // conversation.
        const ScriptOwner owner{.talkTable = table};
        checkActions(check, check.cells()[TalkLine::ActionsCell], owner);
        for (int k = 0; k < TalkLine::MaxButtons; ++k) {
            // Each button takes CellsPerButton cells in a row. Counted from its first cell, 1
            // holds conditions, and 2 and 3 hold actions, so a change to the column layout has to
            // be followed here.
            const auto button =
                std::span(check.cells()).subspan(TalkLine::FirstButtonCell + k * TalkLine::CellsPerButton);
            checkConditions(check, button[1]);
            checkActions(check, button[2], owner);
            checkActions(check, button[3], owner);
        }
    });
}

void checkStory(RowChecker& check) {
    std::vector<int> characters;
    check.each<NpcInfo>("npc", [&](const NpcInfo& npc) {
        // Collected before the early return, so that a character without a map still has its talk
        // checked; id 7 leads to quest/t7.
        characters.push_back(npc.id);
        if (npc.mapid <= 0) return;  // the guide is only a voice
        check.row("mapinfo", npc.mapid);
        check.asset(format("npc/npc{0}.prefab", npc.src));
        check.asset(npc.getHeadImg());
    });
    for (int id : characters) checkTalk(check, format("quest/t{0}", id));
    check.each<TaskInfo>("task", [&](const TaskInfo& task) {
        checkEvents(check, task.events);
        checkConditions(check, task.actioncondition);
        // Task actions may use what works only in a task, but the empty talk table rules out jumps
        // between talk lines.
        checkActions(check, task.action, {.talkTable = "", .isTask = true});
    });
}

void checkNewGames(RowChecker& check) {
    check.each<GameOptionInfo>("options", [&](const GameOptionInfo& option) {
        // def and each entry of level are positions in values, counted from 0, so with three
        // values 2 is the highest allowed.
        const auto isChoice = [&](int index) { return index >= 0 && index < std::ssize(option.values); };
        check.require(option.id >= 0 && option.type < GameOptionType::count, "no option has this id");
        check.require(isChoice(option.def) && std::ranges::all_of(option.level, isChoice), "def or level is no choice");
    });
    check.each<InitItemInfo>("inititems", [&](const InitItemInfo& row) { check.row("item", row.item); });
    check.each<JobInfo>("job", [&](const JobInfo& job) {
        // A job that gives no points may leave its skill unset or out of range.
        check.require(job.point == 0 || isSkill(job.skill), "no skill has this number");
    });
}

/// A constant that holds the id of a row.
struct IdConstant {
    const char *name, *table;
    // This refers to the Tuning member itself, so it shows the value that the member has when it
    // is read.
    const int& byDefault;
};
// A new constant that holds a row id has to be added here to be checked. Its name must match the
// one from Tuning::listConstants letter for letter, since checkConstantId compares exactly.
const IdConstant IdConstants[] = {{"goldid", "item", Tuning::goldid},
                                  {"BatteryItemDef", "item", Tuning::BatteryItemDef},
                                  {"TrainMap", "mapinfo", Tuning::TrainMap},
                                  {"petsTask0_DropItemID", "dropitem", Tuning::petsTask0_DropItemID},
                                  {"petsTask1_DropItemID", "dropitem", Tuning::petsTask1_DropItemID},
                                  {"petsTask2_DropItemID", "dropitem", Tuning::petsTask2_DropItemID},
                                  {"petsTask3_DropItemID", "dropitem", Tuning::petsTask3_DropItemID}};

void checkConstantId(RowChecker& check, std::string_view name, int id) {
    for (const IdConstant& constant : IdConstants) {
        if (name == constant.name) check.row(constant.table, id);
    }
}

void checkConstant(RowChecker& check, const GameSetupInfo& row) {
    for (const auto& [name, constant] : fieldsOf(Tuning::listConstants)) {
        // Upper and lower case do not matter in the table. The name passed on below is the listed
        // one and not the author's spelling, so that the exact comparison in checkConstantId
        // works.
        if (toLower(name) != toLower(row.name)) continue;
        check.require(constant.kind() != FieldKind::Int || parseInt(row.value), row.name + " must be a whole number");
        check.require(constant.kind() != FieldKind::Float || parseFloat(row.value), row.name + " must be a number");
        if (const std::optional<int> id = parseInt(row.value)) checkConstantId(check, name, *id);
        return;
    }
    // Reached only when no listed constant matched, since a match returns from inside the loop.
    check.require(false, "no constant is named " + inQuotes(row.name));
}

void checkDefaultIds(RowChecker& check, Problems& problems) {
    // A constant set in the table has its id checked by checkConstant, so only the defaults still
    // in force are left for this function. They belong to no row, which is why the problem names
    // just the file.
    std::set<std::string> overridden;
    check.each<GameSetupInfo>("system", [&](const GameSetupInfo& row) { overridden.insert(toLower(row.name)); });
    for (const auto& [name, table, id] : IdConstants) {
        if (overridden.contains(toLower(name)) || check.has(table, id)) continue;
        problems.add({"cfg/system.csv"},
                     format("{0} has no row {1}, which {2} names unless it is set here", table, id, name));
    }
}

void checkRowsThatCodeNames(RowChecker& check, Problems& problems) {
    // Options are looked up by number, so each id from 0 up to count needs its own row.
    for (int id = 0; id < static_cast<int>(GameOptionType::count); ++id) {
        if (!check.has("options", id)) problems.add({"cfg/options.csv"}, format("option {0} has no row", id));
    }
    // The rows are counted here, and their month numbers are not compared.
    std::size_t months = 0;
    check.each<TimeSetInfo>("timesets", [&](const TimeSetInfo&) { ++months; });
    if (months < GameConfig::monthDays.size()) problems.add({"cfg/timesets.csv"}, "each of the 12 months needs a row");
}

}  // namespace

void checkTables(const Content& content, bool wholeGame, Problems& problems) {
    checkTextKeys(content, problems);
    RowChecker check(content, problems);
    // These functions share one signature, so a new group of tables only needs to be added to this
    // list.
    for (auto part : {checkItems, checkRecipes, checkObjects, checkMaps, checkCreatures, checkStory, checkNewGames})
        part(check);
    // The visitor has nothing to add, but the walk still takes the table through the checker like
    // the others.
    check.each<StringInfo>("string", [](const StringInfo&) {});
    check.each<GameSetupInfo>("system", [&](const GameSetupInfo& row) { checkConstant(check, row); });
    // This must follow every walk above, talk tables included, because it refuses the tables that
    // none of them asked for. For a part of a game only those under cfg/quest/ are judged.
    check.refuseOthers(wholeGame ? "cfg/" : "cfg/quest/");
    // A part of a game may lack tables and rows that a whole one needs, so the checks for absence
    // stop here.
    if (!wholeGame) return;
    check.reportMissingTables();
    checkDefaultIds(check, problems);
    checkRowsThatCodeNames(check, problems);
}

}  // namespace pack
