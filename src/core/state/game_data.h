#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/config/game_config.h"
#include "core/state/map_data.h"
#include "core/state/map_view_data.h"
#include "core/state/player_data.h"
#include "core/state/results.h"
#include "foundation/singleton.h"

namespace game {

/// The state of the running game and every rule that changes it. A new or a loaded game refills it in place.
///
/// Changes are reported on `GameMessage` from inside the operation, and a listener may call back in. A refusal
/// is a result (results.h); a missing table row makes an operation do nothing. Lookups answer null for what is
/// not there. `showmsg` becomes the show flag of the item events. Each topic has a source of its own.
class GameData : public SingleInstance<GameData> {
public:
    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    PlayerData playerData;
    MapData mapData;

    // ---- Slots and new games

    static constexpr int UnsavedSlot = -1;
    static constexpr int TrainingSlot = 0;
    static constexpr const char* saveFileName = "p{0}.dat";
    static constexpr const char* mapDataFileName = "m{0}.dat";
    /// A script asked for a new game; the title panel reads and clears it.
    static inline bool jumpNewGame = false;
    /// The player logged out during play; the start scene reads and clears it.
    static inline bool logoffed = false;

    int curRecordIndex = 1;  ///< `UnsavedSlot`, `TrainingSlot` or the slot's number
    bool isNewGame = false;

    // The choices of the new-game options panel.
    bool m_useLastItems = false;
    std::vector<int> m_inititems;  ///< `GameConfig::InitItemMaxNum` rows of starting items; 0 is an empty place
    int m_initStartMap = 0;
    int m_initJob = 0;
    OrderedMap<std::string, int> m_initVals;
    // Noted by `setInitOption`.
    int RecordStartMap = 0;
    DateTime RecordStartTime;

    /// Writes the current slot, taking a new one for a game never saved, and shows the "saved" message. When that
    /// fails it says so and answers false, and the slot still loads.
    bool save(Vec3 playerPosition);
    /// Loads a slot, or the current one again for -1. A damaged slot answers false and changes nothing.
    bool load(int recordindex);
    /// Sets up a new game, after `playerData.clear()` and the options.
    void loadNew();
    /// Applies the choices above, after `loadNew`.
    void setInitOption();
    void loadTrain();
    /// The player has been placed on a map; the first time in a new game this raises the script event ONNEWGAME.
    void onEnterGame();
    bool recordExists(int idx);
    /// The slot exists and `load` would accept it.
    bool recordIsSound(int idx);

    // ---- Options and preferences

    void resetGameOption();
    /// Chooses the option's value number `vi`. The season also sets the day on which the game begins.
    void setGameOption(GameOptionType t, int vi);
    /// The number chosen, and the value that it stands for; 0 when the table has no such value.
    int getGameOption(GameOptionType t) const;
    float getGameOptionValue(GameOptionType t) const;

    // These two belong to the device, not to a save.
    int viewHigh() const;
    void setViewHigh(int value);
    bool motorUIRight() const;
    void setMotorUIRight(bool right);

    // ---- Clock

    /// Minutes at 0 hunger or thirst that do no harm yet.
    static constexpr int HungerExTimeMax = 30;
    static constexpr int ThirstyExTimeMax = 15;

    bool mPause = false;  ///< stops the clock and whatever works on the player over time; one flag, no count
    float m_gameRunTime = 0, m_hungerTime = 0, m_thirstyTime = 0;  ///< seconds towards the next minute or point
    int m_bagUpdateTime = 0;                                       ///< game minute at which the bag next ages

    /// Whether the game's time runs: not while a panel pauses the game, the player sleeps or is dead.
    bool clockRuns() const;
    /// The seconds of this frame that count towards effects over time, such as poison: none while the clock stands.
    float playSeconds() const { return clockRuns() ? Time::delta() : 0; }
    /// The frame step: a real second is a game minute, and at most one minute passes in a call.
    void update(float seconds = Time::delta());
    void onGameTimeMin();
    void onGameTimeHour();
    void onDay();

    int getGameTime() const { return playerData.gameTime; }
    int getGameTimeDay() const { return getGameTime() / MinutesPerDay; }
    /// The hour and the minute of the day.
    int getGameTimeHour() const { return getGameTimeMin() / MinutesPerHour; }
    int getGameTimeMin() const { return getGameTime() % MinutesPerDay; }
    /// Month and day, such as "3-1".
    std::string getDate() const;
    /// The month and the day of the month, both from 1.
    int getDate(int& monthday) const;
    /// The time of day rounded down to half an hour, such as "18:30".
    std::string getGameTimeStrHalfHourTM() const;
    /// The time of day to the minute, such as "18:05", and the day's number, `h` hours from now. A sleep of `h`
    /// hours ends at that very minute, so the rest panels show it unrounded.
    std::string getClockSetStr(int h) const;
    std::string getClockSetDay(int h) const;

    // ---- Weather, tides and the dangerous hours

    int tideNum = 0;   ///< the tide under way, or 0
    int tideTime = 0;  ///< minutes until it ends, or until the next begins

    /// Draws month, season and temperature, and the weather when it has ended or on `reset`.
    void updateWeather(bool reset);
    enumWeatherType getWeather() const { return playerData.m_weather; }
    bool isRain() const;
    float getTemperture() const { return playerData.m_temperture; }
    bool isDagerousTime() const;
    /// Sets `tideNum` and `tideTime` from the clock, as every minute step does.
    void updateTide();
    /// Whether `v` hours from now a tide is under way or at most 90 minutes off.
    bool checkTide(int v) const;

    // ---- Vitals and death

    bool isDead() const { return playerData.hp <= 0; }
    /// Wounds feed infection; a negative amount heals. Reaching 0 writes the death record, whatever the cause.
    void decHp(int v, bool showMessage);
    void addHp(int v);
    void decHunger(int v, bool showMessage);
    void addHunger(int v);
    void decThirsty(int v, bool showMessage);
    void addThirsty(int v);
    /// A hit on the player, which also wears what he has on.
    void onHurt(int v);
    /// Takes all health that is left; nothing when the player is dead already.
    void die();

    // ---- Conditions

    bool indoor = false;                              ///< under a roof; the player sets it
    float m_hungerSpeedEx = 0, m_thirstySpeedEx = 0;  ///< shares by which conditions shorten the intervals

    bool getStatus(StatusType t) const;
    void setStatus(StatusType t, bool v);
    /// The condition's name as the player reads it, as in its tips' title.
    static std::string statusName(StatusType t);
    /// The names of those of `among` now in effect, in that order.
    std::vector<std::string> statusNamesInEffect(std::span<const StatusType> among) const;
    /// How full the condition's bar is, and in `enableval` where on it the condition sets in.
    float getStatusNormalize(StatusType st, float& enableval) const;
    void recaleThirstySpeed();
    // The minute step runs these in this order.
    void updateStatusWeight();
    void updateStatusWaterAndCold();
    void updateStatusDiarrhea();
    void updateStatusHot();
    void updateStatusSleepyAndDisease();
    void updateStatusFever();

    // ---- Sleep

    int m_sleepHour = 0;  ///< length of the sleep under way; the clock stands still until `wakeup`
    int m_sleepTmp = 0;   ///< hours of it not yet slept
    /// Also while `wakeup` steps through the hours slept, up to the one he wakes in.
    bool isAsleep() const { return m_sleepHour > 0; }

    /// No tide is under way or less than an hour off.
    bool canSleep() const;
    void sleep(int v);
    /// One hour has been slept. True when the sleep is over, or was broken and the hours so far were applied.
    bool updateSleep();
    /// Applies all hours slept at once.
    void wakeup();
    /// Hunger and thirst as a sleep of that many hours would leave them when he wakes.
    int hungerAfterSleep(int hours) const;
    int thirstyAfterSleep(int hours) const;
    /// Whether he is still sleepy on waking from that many hours: the condition ends only once sleep has spent it all.
    bool sleepyAfterSleep(int hours) const;

    // ---- Attributes, skills and stamina

    struct PlayerStdData {
        int maxhp = 0, view = 0, defense = 0, quick = 0, dodge = 0, attack = 0;
        int attackSpeed = 0;  ///< milliseconds
        int attackDistance = 0;
        float hitRate = 0;
        int speed = 0;
        int weight = 0;  ///< carrying capacity in grams
        int HungerMax = 0, ThirstyMax = 0;
    };
    static constexpr int MaxSkillPoints = 10;

    PlayerStdData stdAttrib;  ///< the base values
    PlayerStdData attrib;     ///< with equipment and skills
    float m_waterproof = 0, m_keepWarm = 0;
    int bullet = 0;  ///< the ammunition of the weapon in hand
    bool m_isRun = true;
    bool isMoving = false;        ///< set by `moving`; the player clears it every frame
    float m_strengthLowTime = 0;  ///< seconds until stamina returns again

    void recalculationAttr();
    int getMaxHP() const { return attrib.maxhp; }
    int power() const { return attrib.attack; }
    float hitRate() const { return attrib.hitRate; }

    int exp() const { return playerData.exp; }
    void setExp(int value);
    /// Scaled by the game's option and the wisdom skill.
    void incExp(int v);
    int getSkillPoints(SkillType t) const;
    /// Buys points with experience; nothing when there is too little. The attributes are not recomputed.
    void incSkillPoints(SkillType t, int val);
    bool allSkillFull() const;
    /// The seconds that a search of `tm` seconds takes this player.
    float getSearchTime(float tm) const;

    bool isRun() const { return m_isRun; }
    /// Running is refused with too little stamina; `EventIsRunChange` is raised even then.
    void setIsRun(bool run);
    /// The player moved for `dt` seconds.
    void moving(float dt, bool isroll);
    void updateStrength();
    /// A melee swing; a hit wears the weapon and costs stamina.
    void nearHit(bool bhit);

    // ---- Bag

    int BAGSPACE = 1000000;  ///< most stacks
    int m_itemsn = 0;        ///< the last serial given to a bag stack, pet or map mark
    bool needRecaleWeight = false;
    bool hasClock = false;  ///< as of the last `recaleWeight`

    int getNewItemSn();
    void updateItemSn(int v);

    /// Adds fresh items, topping up stacks first.
    void addItem(int itemdef, int count, bool showmsg);
    /// Adds copies of a stack with its wear and extras. Answers the last bag serial that got some, or 0.
    int pushItem(const ItemData& pitem, bool showmsg);
    bool checkBagSpace(int /*itemdef*/, int /*count*/) const { return true; }
    void removeItem(int itemid, bool showmsg);
    void delItemByID(int id, int ncount, bool showmsg);
    /// Takes from as many stacks as needed; all of them when there are too few.
    void delItem(int def, int ncount, bool showmsg);
    /// Takes everything worn and carried away until `unlockAllItem`.
    void lockAllItem(bool showmsg);
    void unlockAllItem();

    ItemPtr getItemData(int id) const;
    ItemPtr getItemDataByDef(int def) const;
    ItemPtr getItemDataByType(EnumItemType t) const;
    int getItemCount(int def) const;

    /// Grams in the bag, as of the last `recaleWeight`; the frame step runs that after every change.
    int itemsWeight() const { return _itemsWeight; }
    void recaleWeight();
    /// Such as "12.500/20.000KG".
    std::string itemsWeightStr() const;
    /// 0 within the capacity, 1 below one and a half times it, else 2.
    int weightLevel() const;
    /// Ages the bag's food by that many hours.
    void decBagItemDurable(int hour);

    // ---- Equipment, quick slots and wear. A slot of the equipment is an `EnumEquipmentPos`.

    int curWeaponFromQuickItem = -1;  ///< the quick slot that the weapon in hand came from

    /// Wears a bag stack, with no toast, as taking it off has none. Answers the bag serial of what it displaced, 0 for
    /// nothing, or an `EquipRefusal`.
    int setEquipmentItem(int bagitemid);
    /// Answers the item's new bag serial, 0 when there is no such slot, or an `EquipRefusal`.
    int removeEquipmentItem(int qidx);
    ItemPtr getEquipmentItem(int def) const;
    ItemPtr getEquipmentItemWithIndex(int idx) const;
    ItemPtr weaponInHand() const { return getEquipmentItemWithIndex(EnumEquipmentPos::weapon); }

    /// A stack is in one quick slot at most; serial 0 clears. False when there is no such slot.
    bool setQuickItem(int qidx, int bagitemid);
    /// Uses the slot's stack as a tap in the bag does. Food or drink used up leaves the slot to another stack of
    /// the same kind, if the bag holds one that no slot holds.
    bool useQuickItem(int idx);

    /// Wears the weapon by one use; true when that wore it out. What is worn out becomes its row's `rot`
    /// item, or leaves its slot empty when there is none.
    bool decWeaponDurable();
    /// False when the slot holds nothing that wears.
    bool decEquipmentDurable(int pos, int v);
    /// One hit on the clothes, the armour or the helmet, however strong it was.
    void decClothesDurable(int v);
    /// Wears a bag stack; false when it is missing or used up.
    bool decItemDurable(int itemid, int val);

    // ---- Weapons and lights

    int m_curAmmoCount = 0;   ///< cartridges in the bag for the weapon in hand
    int m_grenadeItemId = 0;  ///< bag serial of the selected grenade, or 0

    /// The bag's strongest melee weapon, or with `gun` its strongest weapon of any kind.
    ItemPtr getWeapon(bool gun) const;
    void recalculationAmmoCount();
    int getAmmoCount() const { return m_curAmmoCount; }
    /// Fills the magazine from the first stack of its ammunition.
    void loadAmmo();
    void cancelLoadAmmo();
    /// False when the magazine was empty.
    bool shoot();

    /// Selects the grenade with the next higher serial (`pre`) or the next lower one, going round.
    void switchGrenade(bool pre);
    /// Keeps the selection valid after the stack `itemid` came to hold `count`.
    void checkGrenade(int itemid, int count, const ItemInfo* info);
    int getSelectedGrenade() const { return m_grenadeItemId; }

    bool getLightOn() const { return playerData.lightIsOn; }
    void setLightOn(bool v);
    /// One minute of the hand lamp, and of a burning weapon.
    void checkLight();
    void updateWeaponLight();

    // ---- Using items, eating and drinking

    /// Wears, eats, travels with or runs a bag item. False when the player is dead or the item was refused.
    bool useItem(int useitemid);
    /// False when every effect of the food is full already.
    bool eatItem(int itemid);
    /// Whether an effect would be wasted. Here and below, `att` is an `EnumEatItemAttrib` as the item table has it.
    bool checkAttrib(int att, int val) const;
    /// Applies one effect; a loss of health, hunger or thirst may be resisted.
    void eatItemSetAtt(int att, int setv);
    void eatItemSetStatus(int att, int setv);

    /// Drinks untreated water until the thirst is gone.
    void resetThirsty();
    /// Whether the bag holds a bottle.
    bool checkFillBoottle() const;
    /// How many of the bag's bottles a well would fill: the empty and the partly drunk ones.
    int bottlesToFill() const;
    /// Fills every bottle at a well; false when none needed it.
    bool fillbottle();
    ItemPtr findWaterOfBottle() const;
    /// Fills the bucket if it has rained.
    void updateBucket(int storageid);
    /// Whether the bucket holds water now, after any rain since it was last looked at.
    bool bucketHasWater(int storageid);
    /// The portions that a look at the bucket would find now, without looking: for drawing it.
    int bucketWater(int storageid) const;
    BucketResult drinkOfBucket(int wellid);
    /// Answers the number of bottles filled, or `BucketEmpty`.
    int fillbottleWithBuchet(int buchetId);

    // ---- Learning, crafting and loot

    /// The values of `useOption`: which of the game's options scales the chances of a loot roll.
    enum : int { PlainLoot = 0, ResourceLoot = 1, CreatureLoot = 2 };

    /// Reads a recipe or a skill book.
    void useItemLearn(int useritemid);
    bool formulasLearned(int fid) const;
    bool formulaUnlocked(int makeid) const { return playerData.formulas.contains(makeid); }
    bool canMake(int makeid) const;
    /// `nlevel` is the quality: 0 low, 1 normal, 2 high.
    MakeResult makeItem(int makeid, int nlevel);
    /// Dismantles up to `num` items of a bag stack.
    void itemRecoveryById(int id, int num);
    /// Rolls a drop group into new stacks, numbered from 1.
    ItemList getDropItemList(int dropid, int useOption) const;

    // ---- Boxes and storage. `storageid` is an object's or a building's id, `itemid` a serial inside it.

    /// Refills a loot box from group `dropid`, with about `count` random picks, when `tm` minutes have passed;
    /// a `tm` of -1 fills it only once.
    std::shared_ptr<OPIconData> refreshBox(int boxid, int dropid, int count, int tm);
    /// Whether a loot box has been searched and emptied, and its refill of `tm` minutes is not yet due. Rolls nothing.
    bool isBoxSearchedEmpty(int boxid, int tm) const;
    bool boxTakeItem(int storageid, int itemid, int count) { return storageTakeItem(storageid, itemid, count); }
    /// Answers the number of stacks moved.
    int boxTakeItemAll(int storageid);

    /// False when there is no such entry or `count` is not 1 to its count.
    bool storageTakeItem(int storageid, int itemid, int count);
    /// Moves `count` items of a bag stack into a container, topping up its stacks first.
    StoreResult storagePushItem(int storageid, int bagitemid, int count);
    ItemPtr storageGetItem(int storageid, int itemid) const;
    int getStorageItemCount(int storageid, int def);
    /// Grams held, and the capacity.
    int getStorageWeightTotal(int storageid);
    int getStorageMax(int storageid) const;
    /// Spoils the contents for the whole hours since the last call. Raises nothing.
    void updateStorage(int storageid);

    // ---- Drying racks and fermentation barrels

    /// Puts in as many of `count` items as the stack holds and there are places for, one to a place.
    /// `NoRoom` also answers an item that cannot be processed.
    StoreResult dryrackPushItem(int storageid, int bagitemid, int count);
    /// How many more pieces a rack or a barrel takes.
    int processingRoom(int storageid);
    /// Only what is finished can be taken.
    bool dryrackTakeItem(int storageid, int itemid, int count);
    int dryrackPickAll(int storageid);
    /// Applies the time since the last call.
    void updateDryingTable(int storageid);

    StoreResult fermentationPushItem(int storageid, int bagitemid, int count);
    bool fermentationTakeItem(int storageid, int itemid, int count);
    int fermentationPickAll(int storageid);
    void updateFermentationTable(int storageid);

    // ---- Shops

    /// Restocks goods and money when that is due.
    void checkShopRefresh(int shopid);
    /// `id` is the good's serial when buying, a bag serial when selling.
    BuyResult shopBuyItem(int shopid, int id, int count);
    SellResult shopSellItem(int shopid, int id, int count);
    ItemPtr shopGetItem(int shopid, int itemid) const { return storageGetItem(shopid, itemid); }

    // ---- Pets

    std::shared_ptr<PetData> getPetData(int id) const;
    bool havePet(int def) const;
    void addPet(int def, int ot);
    /// Removes the first pet of that creature row.
    void delPet(int def);
    void petSendaway(int id);
    /// `hp` is what the pet has left.
    void petOnHurt(int petid, int hp);
    void petOnDeath(int id);
    /// The pet eats one healing item of its bag. Answers its new hit points, or 0 when it ate nothing.
    int petAutoEat(int petid);

    PetTaskResult petTaskStart(int petid, PetTaskEnum task, Vec3 pos);
    void petTaskCancel(int petid);
    /// Ends the searches whose time is up.
    void updatePets();

    ItemPtr petGetItem(int petid, int itemid) const;
    StoreResult petPushItem(int petid, int bagitemid, int count);
    bool petTakeItem(int petid, int itemid, int count);

    // ---- Farm plots

    std::shared_ptr<FarmData> getFarmData(int farmid) const;
    /// `seed` is a bag serial.
    FarmResult plant(int farmid, int seed);
    FarmResult watering(int farmid);
    FarmResult fertilizer(int farmid);
    FarmResult harvest(int farmid);
    FarmResult clearFarm(int farmid);
    void updateFarm();

    // ---- Buildings and doors

    /// Buildings have ids above this, map objects below.
    static constexpr int BuildingSNBegin = 100000000;
    int m_buildingSN = BuildingSNBegin;

    int getNewBuildingSN();
    void updateBuildingSN(int id);
    std::shared_ptr<BuildingData> getBuildingData(int id) const;
    /// The first structure built from that row.
    std::shared_ptr<BuildingData> findBuildingData(int def) const;
    bool mapCanBuild() const;
    BuildResult checkBuild(int def) const;
    /// Whether a tool that a building needs is in the bag or in the hand.
    bool hasTool(int def) const;
    /// Uses the materials and tools. Answers the new building's id, or the refusal of `checkBuild`.
    int build(int def, int mapid, Vec3 pos, Vec3 rotation);
    /// Answers the new building's id, or 0 when the bag stack is no tent.
    int tentPutdown(int itemid, int mapid, Vec3 pos, Vec3 rotation);
    bool checkTentPutaway(int id) const;
    RemoveBuildingResult tentPutaway(int id);
    /// Gives back a tent, or a share of a structure's materials.
    RemoveBuildingResult removeBuild(int id);
    void moveBuilding(int id, Vec3 position, Vec3 eulerAngles);
    /// `hp` is what the building has left.
    void buildingHurt(int id, int hp);
    /// The building goes, with everything in it.
    void buildingDeath(int id);
    /// Whether a built torch still burns; the first call lights it.
    bool getTorchState(int id);
    /// Whether a locked door is open now; the first opening uses up its key.
    bool openDoor(int id);

    // ---- Motorbike and fishing

    std::shared_ptr<OPIconData> rideData;  ///< the motorbike being ridden
    float OilTM = 0;                       ///< seconds ridden that have not yet cost fuel
    int m_baitID = 0;                      ///< bag serial of the selected bait, or 0

    bool isRide() const { return rideData != nullptr; }
    void rideGetOn(int objid);
    void rideGetOff(int objid, Vec3 pos, Vec3 dir);
    void rideMove(float dt);
    /// Fills the tank from the bag's cans. Answers the fuel poured, or `CannotRefuel`.
    int rideFullOil(int objid);
    /// How full the tank is, 0 to 1; 0 when not riding.
    float rideOil() const;

    /// The selected bait's serial, selecting the first when there is none; 0 when the bag holds no bait.
    int getBait();
    /// Stepping past either end selects nothing and answers 0.
    int nextBait();
    int prevBait();
    /// Whether the weapon slot holds a fishing rod.
    bool holdsFishingRod() const;
    FishingResult fishingStart();
    /// A cast ends: uses a bait and, on a catch, adds a roll of group `dropid` to the bag.
    void fishingEnd(bool timeout, int dropid);

    // ---- World records, map marks and map changes

    RecordMap<NpcData>& npcs() { return mapData.npcs; }
    RecordMap<MonGenData>& monGenData() { return mapData.monGenData; }
    RecordMap<OPIconData>& mOPIconData() { return mapData.mOPIconData; }
    RecordMap<BuildingData>& mBuildings() { return mapData.mBuildings; }
    RecordMap<FarmData>& mFarmDatas() { return mapData.mFarmDatas; }

    /// With `pushnew`, a missing record is made.
    std::shared_ptr<OPIconData> getOPIconData(int objid, bool pushnew);
    /// Stores a new record in place of any with that id.
    std::shared_ptr<OPIconData> pushOPIconData(int objid, int upsec, std::optional<ItemList> items);
    void removeOpIconData(int id);
    /// Drops every object's record and forgets the ride.
    void cleanOPIconData();
    /// Made on the first request.
    std::shared_ptr<NpcData> getNpcData(int id);
    void setMonGenActive(int id, bool s);
    /// Once a day, lets the daily generators of the maps where one may build spawn again.
    void updateBuildMapMonGen();

    /// Answers the new mark's id, or `TooManyMapMarks`.
    int addMapMark(Vec2 pos, int icon);
    std::shared_ptr<MapMarkData> getMapMarkData(int id) const;
    void removeMapMark(int id);
    /// Of the current map.
    std::vector<std::shared_ptr<MapMarkData>> getMapMarks() const;
    int getMapMarkCount() const;

    /// Notes where the player goes: to `gate` when that is above 0, else to `position`.
    void changemap(int map, int gate, Vec3 position);
    /// Counts the days on map 240 and raises `EventMapMsg`.
    void onMapmsg();
    /// That count, or -1 on any other map.
    int getMap240Days() const;

    // ---- Fog of war. Without `GameConfig::mapViewBlack` there is no grid and no file.

    RecordMap<MapViewData> m_mapViewDataList;  ///< by map: the grids used since the game began or was loaded
    std::shared_ptr<MapViewData> m_curMapViewData;

    void loadMapViewData(const MapInfo& map);
    std::shared_ptr<MapViewData> mapView() const { return m_curMapViewData; }
    bool checkView(int nx, int ny) const;
    /// Adds the grids to the files of a save. A game's first save also blanks those of the slot's earlier game.
    void saveAllViewData(int slot, std::vector<BatchFile>& files) const;
    void clearAllViewData();

    // ---- Tasks and script values

    OrderedMap<std::string, std::string> mTmpVal;  ///< never saved

    /// Starts a task, or sets the value of one that is current.
    void setTask(int key, int v);
    void delTask(int key);
    std::shared_ptr<TaskData> getTask(int key) const;
    /// The current story task with the highest id.
    std::shared_ptr<TaskData> getLastTask() const;

    /// A missing value reads as "", and as 0 like any that is not a number.
    std::string getVal(const std::string& key) const;
    int getValN(const std::string& key) const;
    void setVal(const std::string& key, std::string text);
    void setVal(const std::string& key, int number);
    std::string getTmp(const std::string& key) const;
    int getTmpN(const std::string& key) const;
    void setTmp(const std::string& key, std::string text);

private:
    int _itemsWeight = 0;
    /// False from the start of a new game to its first good save: what lies in its slot is another game's.
    bool ownsSlotFiles_ = true;
};

}  // namespace game
