#pragma once

#include "engine/base/fields.h"

/// The enumerations that tables and saves store by number. Those files may hold any number, so check
/// before indexing by one.
namespace game {

enum EnumItemType : int {
    ITEMTYPE_NONE = 0,  ///< a plain material, as is every number that has no name here
    ITEMTYPE_EAT = 1,
    ITEMTYPE_BOTTLE = 2,
    ITEMTYPE_MEDICINE = 3,
    ITEMTYPE_HELP = 9,
    ITEMTYPE_FORMULA = 10,
    ITEMTYPE_MAP = 11,
    ITEMTYPE_SKILLBOOK = 12,
    ITEMTYPE_MAPMOVE = 15,
    ITEMTYPE_SEED = 20,
    ITEMTYPE_FERTILIZER = 30,
    ITEMTYPE_CLOCK = 100,
    ITEMTYPE_WEAPON = 1000,
    ITEMTYPE_WEAPON_LIGHT = 1001,
    ITEMTYPE_SPEAR = 1005,
    ITEMTYPE_GUN = 2000,
    ITEMTYPE_HANDGUN = 2001,
    ITEMTYPE_BULLET = 3000,
    ITEMTYPE_CLOTHES = 4000,
    ITEMTYPE_BAG = 5000,
    ITEMTYPE_HELMET = 6000,
    ITEMTYPE_ARMOR = 7000,
    ITEMTYPE_LIGHTING = 8000,
    ITEMTYPE_BATTERY = 8100,
    ITEMTYPE_OIL = 8200,
    ITEMTYPE_GRENADE = 9000,
    ITEMTYPE_FISHINGROD = 20000,
    ITEMTYPE_BAIT = 21000,
    ITEMTYPE_BUILDING = 22000,
    ITEMTYPE_SCRIPT = 88888888,
};

/// What eating an item changes. From 101 on it is the accumulator of the `StatusType` 100 lower.
enum EnumEatItemAttrib : int {
    EIA_NONE = 0,
    EIA_HP = 1,
    EIA_HUNGER = 2,
    EIA_THIRSTY = 3,
    EIA_SLEEPY = 101,
    EIA_INFECTED,
    EIA_INJURED,
    EIA_WATER,
    EIA_COLD,
    EIA_GANMAO,
    EIA_HOT,
    EIA_HEATSTROKE,
    EIA_DIARRHEA,
    EIA_FEVER,
    EIA_DISEASE,
    EIA_DRUNK,
    EIA_WEAPONDAMAGE,
    EIA_CLOTHDAMAGE,
    EIA_DEPRESSED,
};

/// The equipment slots: indexes of `PlayerData::eqitems`, so they convert to int.
struct EnumEquipmentPos {
    enum : int { none = -1, Helmet, clothes, armor, weapon, bag, lighting, count };
};

/// The player's conditions.
enum class StatusType : int {
    none,
    sleepy,
    Infected,
    injured,
    water,  ///< wet
    cold,
    ganmao,  ///< a common cold
    hot,
    Heatstroke,
    diarrhea,
    fever,
    disease,
    drunk,
    weaponDamage,
    clothDamage,
    depressed,
    count,
};

enum class SkillType : int {
    treatment,
    healthy,
    hungemax,
    hungespeed,
    thirstymax,
    thirstyspeed,
    immune,
    sleep,
    search,
    Weight,
    fishing,
    wisdom,
    maintain,
    Melee,
    Ammo,
    firearms,
    run,
    count,
};

/// The new-game options; each is the `id` of its row in the options table.
enum class GameOptionType : int {
    none,  ///< the row of the difficulty presets
    season,
    rain,
    snow,
    hunger,
    thirsty,
    Infected,
    skill,
    decay,
    res_level,
    res_refresh,
    mon_num,
    mon_gen,
    mon_life,
    mon_attack,
    mon_view,
    mon_drop,
    tideInterval,
    count,
};

enum class eGameMode : int { train, alive };

enum class enumSeason : int { none, spring, summer, autumn, winter };

enum class enumWeatherType : int { sunny, lightrain, heavyrain, lightsnow, heavysnow };
ENGINE_ENUM(enumWeatherType, {"sunny", enumWeatherType::sunny}, {"lightrain", enumWeatherType::lightrain},
            {"heavyrain", enumWeatherType::heavyrain}, {"lightsnow", enumWeatherType::lightsnow},
            {"heavysnow", enumWeatherType::heavysnow})

enum class MonsterAI : int {
    NONE = 0,
    ANIMAL = 1,   ///< flees from whatever it sees
    ANIMAL1 = 2,  ///< flees once it is hurt
    ANIMAL2 = 3,  ///< chases whoever hurt it
    ATTACK = 4,   ///< hunts the player and pets
    GUARD = 900,
    PLANT = 1000,
    Tree = 2000,
};

/// The kinds of object that the player can use.
enum class OperationIconType : int {
    none,
    item,
    door,
    save,
    make,
    plant,
    mapGate,
    npc,
    box,
    road,
    storage,
    shop,
    hideDoor,
    fishing,
    well,
    tent,
    Refrigerator,
    lightSwitch,
    build,
    farm,
    bucket,
    dryingTable,
    fermentationTable,
    pet,
    furniture,
    motorbike,
    torch,
    compost,
    kennel,
};
std::span<const engine::EnumName<OperationIconType>> enumNames(OperationIconType);
/// A well or a water butt: what he draws water from.
constexpr bool isWaterSource(OperationIconType type) {
    return type == OperationIconType::well || type == OperationIconType::bucket;
}

}  // namespace game
