/*
 * Checks the shipped item, recipe and drop tables against each other, so that a row which strands
 * the player shows up as a failing test. One half of the helpers gathers supply: drop groups and
 * recipes are collected from the maps, then grown into the set of item ids that can be had. The
 * other half gathers demand, the ids that something asks for. The tests mostly hand a rule to
 * `itemsWhere`, which returns the ids of the rows that break it, and expect that list to be empty.
 * The tables are static in GameConfig, so they must be loaded before any helper runs; the fixture
 * does that.
 */
#include <gmock/gmock.h>

#include <ranges>
#include <regex>
#include <set>

#include "core/config/game_config.h"
#include "engine/render/texture.h"
#include "foundation/resources/resources_manager.h"
#include "support/core/shipped_content.h"

namespace game {
namespace {

using Ids = std::set<int>;
using testing::IsEmpty;

/// The drop groups and recipes that the player can get at.
struct Sources {
    // Both may hold ids that no row answers to, such as the padding of a parameter list;
    // `obtainableFrom` passes over those.
    Ids groups, recipes;
};

// A view onto the loaded table, not a copy, so the rows are read in place.
auto allItems() { return std::views::values(GameConfig::m_itemInfoList); }

// These groups are named by constants, not by a map object or a creature row, so the scan of the
// maps starts out with them.
Ids petMissionGroups() {
    return {GameConfig::petsTask0_DropItemID, GameConfig::petsTask1_DropItemID, GameConfig::petsTask2_DropItemID,
            GameConfig::petsTask3_DropItemID};
}

/// What stands or lives on the survival maps.
Sources placedInTheWorld() {
    using enum OperationIconType;
    Sources sources{.groups = petMissionGroups(), .recipes = {}};
    // The first parameter of a box, shop or fishing spot is a drop group, while the whole
    // parameter list of a `make` object is recipe ids. Objects of the training map are passed
    // over, so that something found only there does not count as had.
    for (const auto& [id, object] : GameConfig::m_mapObjInfoList) {
        if (object.mapsrc == GameConfig::TrainMap) continue;
        if (object.type == box || object.type == shop || object.type == fishing)
            sources.groups.insert(object.paramAt(0));
        if (object.type == make) sources.recipes.insert(object.param.begin(), object.param.end());
    }
    // A map may have no spawn list, and a spawn point may name a creature without a row; both are
    // skipped, and add nothing.
    for (const auto& [id, map] : GameConfig::m_mapInfoList) {
        const auto* points = GameConfig::getMonGenList(id);
        if (id == GameConfig::TrainMap || !points) continue;
        for (const MonGenInfo& point : *points) {
            for (int creature : point.monsters) {
                if (const MonInfo* row = GameConfig::getMonsterInfo(creature)) sources.groups.insert(row->dropItemID);
            }
        }
    }
    return sources;
}

/// Adds what an item turns into by time, wear, dismantling, planting or unpacking.
void addYields(const ItemInfo& item, Ids& have) {
    // A row with no later form has 0 here. That adds nothing, since `obtainableFrom` puts 0 in the
    // set from the start.
    have.insert(item.rot);
    if (const auto* parts = GameConfig::getRecoveryInfo(item.id)) have.insert(parts->src.begin(), parts->src.end());
    if (const auto* dried = GameConfig::getDryingInfo(item.id)) have.insert(dried->itemId);
    if (const auto* brewed = GameConfig::getFermentationInfo(item.id)) have.insert(brewed->itemId);
    if (item.itemType == ITEMTYPE_SEED) have.insert(item.p4());
}

// A recipe is known either from the outset or through a formula item whose p0 is the recipe's id
// and which can itself be had. Amounts play no part: materials {5, 5, 0} ask only that 5 is in
// `have`, as 0 is always put there.
bool canFollow(const MakeInfo& recipe, const Ids& have) {
    auto teachesIt = [&](const ItemInfo& item) {
        return item.itemType == ITEMTYPE_FORMULA && item.p0() == recipe.id && have.contains(item.id);
    };
    return (recipe.unlock == 1 || std::ranges::any_of(allItems(), teachesIt)) &&
           std::ranges::all_of(recipe.src, [&](int material) { return have.contains(material); });
}

// Starts from what the groups drop and adds what those items yield or can be made into, until
// nothing new turns up. Chance is ignored: a drop of any probability above zero counts as
// obtainable.
Ids obtainableFrom(const Sources& sources) {
    Ids have{0};  // an empty material slot asks for item 0
    for (int id : sources.groups) {
        const DropItemGroupInfo* group = GameConfig::getDropItemGroupInfo(id);
        if (!group) continue;
        for (const auto* entries : {&group->mP100Items, &group->mItems}) {
            for (const DropItemInfo& entry : *entries) {
                if (entry.probability > 0 && entry.itemCountMax > 0) have.insert(entry.itemId);
            }
        }
    }
    // The order of the rows must not matter, so whole passes are repeated. If recipe 7 needs the
    // product of recipe 9, the first pass may meet 7 too early and then add the product of 9; the
    // second pass opens 7, and the loop ends after a pass that leaves the size as it was. The set
    // only grows and the tables are finite, so it does end.
    for (std::size_t before = 0; before != have.size();) {
        before = have.size();
        for (const ItemInfo& item : allItems()) {
            if (have.contains(item.id)) addYields(item, have);
        }
        for (const auto& [id, recipe] : GameConfig::getMakeInfoList()) {
            // All three possible products count as had once the recipe can be followed; an unused
            // one that is 0 changes nothing.
            if (sources.recipes.contains(id) && canFollow(recipe, have))
                have.insert({recipe.itemId, recipe.itemIdL, recipe.itemIdH});
        }
    }
    return have;
}

// A creature's attackType is taken as an item id. Such rows belong to creatures rather than to a
// bag, so the tests on supply and on icons excuse them.
Ids creatureShots() {
    Ids shots;
    for (const auto& [id, creature] : GameConfig::m_monsterInfo) shots.insert(creature.attackType);
    return shots;
}

/// The items that some recipe, building, gun or door asks for, or that can be worked into others.
Ids wantedItems() {
    Ids wanted = creatureShots();
    wanted.insert(GameConfig::goldid);
    auto addAll = [&](const auto& ids) { wanted.insert(ids.begin(), ids.end()); };
    for (const auto& [id, recipe] : GameConfig::getMakeInfoList()) addAll(recipe.src);
    for (const auto& [id, building] : GameConfig::m_buildInfoList) {
        addAll(building.src);
        addAll(building.tool);
    }
    addAll(std::views::keys(GameConfig::m_dryingInfoList));
    addAll(std::views::keys(GameConfig::m_fermentationInfoList));
    for (const ItemInfo& item : allItems()) {
        // A gun's p2 is the id of the item that it asks for, which is what gives that item a use.
        if (item.isGun()) wanted.insert(item.p2());
        // Being scrap is use enough only for what is spent.
        if (item.durable == 0 && GameConfig::getRecoveryInfo(item.id)) wanted.insert(item.id);
    }
    for (const auto& [id, object] : GameConfig::m_mapObjInfoList) {
        if (object.type == OperationIconType::door) wanted.insert(object.paramAt(1));
    }
    return wanted;
}

/// The description of a script item, whose own holds its actions, is a text of its own.
bool isDescribed(const ItemInfo& item) {
    // Only whether the key is found counts; the text that is fetched is not looked at.
    std::string text;
    if (item.itemType == ITEMTYPE_SCRIPT) return GameConfig::getString(format("s_itemdesc_{0}", item.id), text);
    return !item.desc.empty();
}

// Returns the ids, not a count or a flag, so that a failed expectation prints which rows to mend.
template <class Predicate>
std::vector<int> itemsWhere(Predicate holds) {
    std::vector<int> ids;
    for (const ItemInfo& item : allItems()) {
        if (holds(item)) ids.push_back(item.id);
    }
    return ids;
}

class ShippedItems : public testing::Test {
    void SetUp() override { test::loadShippedTables(); }
};

// Recipes are checked apart from items because two recipes may share a product: the item would
// still be had through one of them while the other stayed out of reach.
TEST_F(ShippedItems, EveryItemAndRecipeCanBeHadOnTheSurvivalMaps) {
    const Sources sources = placedInTheWorld();
    const Ids have = obtainableFrom(sources), shots = creatureShots();
    EXPECT_THAT(itemsWhere([&](const ItemInfo& item) { return !have.contains(item.id) && !shots.contains(item.id); }),
                IsEmpty());
    Ids outOfReach;
    for (const auto& [id, recipe] : GameConfig::getMakeInfoList()) {
        if (!sources.recipes.contains(id) || !canFollow(recipe, have)) outOfReach.insert(id);
    }
    EXPECT_THAT(outOfReach, IsEmpty()) << "recipes";
}

TEST_F(ShippedItems, APackedTableCanBeReadAgainByItsPath) {
    // The planted row -1 shows whether reading replaces the map's contents: were it left in, the
    // lookup of each id below would stumble on it.
    OrderedMap<int, ItemInfo> items{{-1, {}}};
    GameConfig::GetCsvDict("cfg/item.csv", items);
    ASSERT_FALSE(items.empty());
    for (const auto& [id, row] : items) {
        ASSERT_TRUE(GameConfig::getItemInfo(id)) << id;
        EXPECT_EQ(row.name, GameConfig::getItemInfo(id)->name);
    }
    // A path with no table behind it must give an empty list.
    EXPECT_TRUE(GameConfig::GetCsvData<ItemInfo>("cfg/none.csv").empty());
}

// An unwanted item passes by its kind. Food and the like must have an effect, so p1 may not be 0;
// a plain item or a bullet has no use of its own and fails unless something asks for it.
TEST_F(ShippedItems, EveryItemHasAUse) {
    const Ids wanted = wantedItems();
    EXPECT_THAT(itemsWhere([&](const ItemInfo& item) {
                    // What cannot be thrown away belongs to the story, and is used by playing it.
                    if (wanted.contains(item.id) || item.candestroy == 0) return false;
                    if (item.canEat()) return item.p1() == 0;
                    return item.itemType == ITEMTYPE_NONE || item.itemType == ITEMTYPE_BULLET;
                }),
                IsEmpty());
}

TEST_F(ShippedItems, EveryItemThatABagCanHoldHasItsOwnIconAndADescription) {
    const Ids shots = creatureShots();
    std::map<int, int> icons;
    // The predicate carries state from row to row. If items 12 and 15 both have image 7, 12 claims
    // it and 15 is reported. Creature shots return before the claim, so they cannot take an icon
    // away from an item of the bag.
    EXPECT_THAT(itemsWhere([&](const ItemInfo& item) {
                    if (shots.contains(item.id)) return false;
                    const auto [other, isNew] = icons.try_emplace(item.img, item.id);
                    return !isNew || !isDescribed(item) || !ResourcesManager::LoadRes<Texture>(item.getIconPath());
                }),
                IsEmpty());
    // Guards against a pass over an empty or cut-down table, where the check above would find
    // nothing to report.
    EXPECT_GE(icons.size(), 80u);
}

// The directions are alternatives in a group, not a bracketed set, because std::regex on
// std::string matches single bytes and each of these characters takes several in UTF-8. The name
// of any map in the table satisfies the check.
TEST_F(ShippedItems, AWayFromAFireNamesTheMapOfThatFire) {
    // The bag and the build menu go to every map, so a text that shows the way names the map it is on.
    const std::regex fromAFire("篝火(东|南|西|北)+边");
    std::vector<std::string> unplaced;
    const auto check = [&](const std::string& text) {
        if (!std::regex_search(text, fromAFire)) return;
        const auto names = [&](const auto& map) { return text.find(map.second.name) != std::string::npos; };
        if (std::ranges::none_of(GameConfig::m_mapInfoList, names)) unplaced.push_back(text);
    };
    for (const ItemInfo& item : allItems()) check(item.desc);
    for (const auto& [id, recipe] : GameConfig::m_buildInfoList) check(recipe.desc);
    EXPECT_THAT(unplaced, IsEmpty());
}

TEST_F(ShippedItems, WhatWearsOutLeavesAFormThatWearsNoFurther) {
    // Things that do not wear are passed over, and so is food that leaves nothing behind. For the
    // rest, an item with durable 50 and rot 31 needs a row 31 whose durable is 0 and whose
    // equipment position is the same.
    EXPECT_THAT(itemsWhere([](const ItemInfo& item) {
                    if (item.durable == 0 || (item.canEat() && item.rot == 0)) return false;
                    const ItemInfo* spent = GameConfig::getItemInfo(item.rot);
                    // The spent form takes the place of the worn one, in the same slot.
                    return !spent || spent->durable != 0 || spent->getEquipmentPos() != item.getEquipmentPos();
                }),
                IsEmpty());
}

TEST_F(ShippedItems, EveryTreatableConditionHasARemedy) {
    for (int effect : {EIA_SLEEPY, EIA_INFECTED, EIA_INJURED, EIA_WATER, EIA_COLD, EIA_GANMAO, EIA_HOT, EIA_HEATSTROKE,
                       EIA_DIARRHEA, EIA_FEVER, EIA_DISEASE, EIA_DEPRESSED}) {
        // An edible item carries two pairs of effect and amount, p0 with p1 and p2 with p3, and a
        // negative amount relieves. With p0 the cold effect, p1 = -20 is a remedy and p1 = 20 is
        // not.
        auto relieves = [&](const ItemInfo& item) {
            return item.canEat() && ((item.p0() == effect && item.p1() < 0) || (item.p2() == effect && item.p3() < 0));
        };
        EXPECT_TRUE(std::ranges::any_of(allItems(), relieves)) << "effect " << effect;
    }
}

TEST_F(ShippedItems, BuyingToResellOrDismantleNeverPays) {
    // An item bought for 30 that sells for 10 but comes apart into two parts worth 12 and one
    // worth 8 gives 32, and is reported. Breaking even is allowed. The list of parts ends at the
    // first empty slot.
    EXPECT_THAT(itemsWhere([](const ItemInfo& item) {
                    int scrapValue = 0;
                    if (const RecoveryInfo* parts = GameConfig::getRecoveryInfo(item.id)) {
                        for (std::size_t k = 0; k < parts->src.size() && parts->src[k] > 0; ++k)
                            scrapValue += parts->srcCount[k] * GameConfig::getItemInfo(parts->src[k])->sellprice;
                    }
                    return std::max(item.sellprice, scrapValue) > item.buyprice;
                }),
                IsEmpty());
}

TEST_F(ShippedItems, TheTablesHoldEveryKindEveryMonthAndWhatTheConstantsName) {
    Ids kinds;
    for (const ItemInfo& item : allItems()) kinds.insert(item.type);
    EXPECT_THAT(
        kinds, testing::IsSupersetOf<int>(
                   {ITEMTYPE_EAT,        ITEMTYPE_BOTTLE,    ITEMTYPE_MEDICINE,     ITEMTYPE_HELP,  ITEMTYPE_FORMULA,
                    ITEMTYPE_MAP,        ITEMTYPE_SKILLBOOK, ITEMTYPE_MAPMOVE,      ITEMTYPE_SEED,  ITEMTYPE_FERTILIZER,
                    ITEMTYPE_CLOCK,      ITEMTYPE_WEAPON,    ITEMTYPE_WEAPON_LIGHT, ITEMTYPE_SPEAR, ITEMTYPE_GUN,
                    ITEMTYPE_HANDGUN,    ITEMTYPE_BULLET,    ITEMTYPE_CLOTHES,      ITEMTYPE_BAG,   ITEMTYPE_HELMET,
                    ITEMTYPE_ARMOR,      ITEMTYPE_LIGHTING,  ITEMTYPE_BATTERY,      ITEMTYPE_OIL,   ITEMTYPE_GRENADE,
                    ITEMTYPE_FISHINGROD, ITEMTYPE_BAIT,      ITEMTYPE_BUILDING,     ITEMTYPE_SCRIPT}));
    // Months count from 0, and the row found for an index must carry that same number, which
    // catches a table whose rows are out of step.
    for (int month = 0; month < std::ssize(GameConfig::monthDays); ++month) {
        const TimeSetInfo* climate = GameConfig::getMonthInfo(month);
        EXPECT_TRUE(climate && climate->month == month) << "month " << month;
    }
    for (int item : {GameConfig::goldid, GameConfig::BatteryItemDef})
        EXPECT_TRUE(GameConfig::getItemInfo(item)) << item;
    for (int group : petMissionGroups()) EXPECT_TRUE(GameConfig::getDropItemGroupInfo(group)) << group;
    EXPECT_TRUE(GameConfig::GetMapInfo(GameConfig::TrainMap));
}

// The default of the `none` row is an index into the level list of each option. With preset 1 and
// levels {0, 2, 3}, an option's own default must be 2, or the menu would show a preset that the
// settings do not match. A list too short for the index throws, which fails the test as well.
TEST_F(ShippedItems, TheDefaultsAreThePresetThatIsShownFirst) {
    const int preset = GameConfig::getGameOptionInfo(GameOptionType::none)->def;
    for (int id = 0; id < static_cast<int>(GameOptionType::count); ++id) {
        const GameOptionInfo* option = GameConfig::getGameOptionInfo(static_cast<GameOptionType>(id));
        ASSERT_TRUE(option) << "option " << id;
        EXPECT_EQ(option->level.at(preset), option->def) << option->name;
    }
    EXPECT_THAT(GameConfig::getGameOptionInfo(GameOptionType::season)->values, testing::ElementsAre(0, 1, 2, 3));
}

}  // namespace
}  // namespace game
