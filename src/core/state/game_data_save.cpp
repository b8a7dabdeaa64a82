/*
 * Starts, saves and loads games. save packs the player, the world and the view data into one list
 * of files that goes out in a single saveSlot call, and load reads the slot before it changes the
 * running game. loadNew and load both empty the world with clearWorld and then recalculate what
 * depends on equipment. curRecordIndex ties these paths together: it is UnsavedSlot from loadNew
 * until a first save succeeds, and TrainingSlot after loadTrain. setInitOption and onEnterGame add
 * the starting choices and the new-game event.
 */
#include <algorithm>

#include "core/host.h"
#include "core/save/death_record.h"
#include "core/save/game_records.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "foundation/game_message.h"

namespace game {

namespace {

constexpr int SaveVersion = 2;
constexpr int SavedMessage = 1000;
constexpr int SaveFailedMessage = 1001;
/// The choice that saves from before the tide option get.
constexpr int FormerTideInterval = 2;
/// Jobs up to this one bring no skill.
constexpr int PlainJob = 1;

void stamp(PlayerData& player, Vec3 position, DateTime now) {
    player.x = position.x;
    player.y = position.y;
    player.z = position.z;
    player.saveTime = now;
    player.saveGameTime = player.gameTime;
    player.ver = SaveVersion;
}

/// Throws, leaving the game and its slot as they were, when the files cannot be written.
void writeSlot(GameData& game, Vec3 position) {
    GameRecords& slots = GameRecords::inst();
    const bool firstSave = game.curRecordIndex == GameData::UnsavedSlot;
    // The number is taken only by a save that counts, which lists the slot.
    const int slot = firstSave ? slots.nextIndex() : game.curRecordIndex;
    const int map = game.playerData.map, days = game.getGameTimeDay();
    const DateTime now = DateTime::now();

    // A stamped copy is packed, because a throw further down must leave playerData without the new
    // position and times; the live data is stamped once saveSlot has returned.
    PlayerData player = game.playerData;
    stamp(player, position, now);
    for (const auto& [id, building] : game.mapData.mBuildings) building->save();
    std::vector files{slots.packGameData(player, format(GameData::saveFileName, slot)),
                      slots.packGameData(game.mapData, format(GameData::mapDataFileName, slot))};
    game.saveAllViewData(slot, files);

    // Stays empty when a slot that was saved earlier is not listed.
    std::optional<GameRecord> summary;
    if (firstSave) {
        summary = GameRecord{slot, now, now, map, map, days, 0, ""};
    } else if (const GameRecord* listed = slots.get(slot)) {
        summary = listed->savedAgain(map, now, days);
    }
    slots.saveSlot(std::move(files), summary);

    stamp(game.playerData, position, now);
    game.curRecordIndex = slot;
}

void reportNewRole(const GameData& game) {
    Host::current().reportRoleCreated(game.curRecordIndex);
    Host::current().reportGameEntered(game.curRecordIndex, game.getGameTimeDay());
}

void clearWorld(GameData& game) {
    game.sleep(0);  // a game that was left asleep would stop the next one's clock
    game.rideData = nullptr;
    game.mapData = {};
    game.m_buildingSN = GameData::BuildingSNBegin;
    game.clearAllViewData();
}

// Finds the highest id among bag stacks, eqitems, map marks, pets and the pets' own items. load
// continues m_itemsn from it, so a group left out here could let a new item get an id that is
// already in use. Empty places are skipped, and a player without records gives 0.
int highestSerial(const PlayerData& player) {
    int highest = 0;
    auto note = [&](const auto& record) { highest = record ? std::max(highest, record->id) : highest; };
    for (const auto& [id, stack] : player.items) note(stack);
    std::ranges::for_each(player.eqitems, note);
    for (const auto& [id, mark] : player.m_mapMarkData) note(mark);
    for (const auto& [id, pet] : player.pets) {
        note(pet);
        std::ranges::for_each(pet->mItems, note);
    }
    return highest;
}

void upgrade(PlayerData& player) {
    // A save with ver 0 gets both steps, one with ver 1 just the task's actions, and one already
    // at 2 neither.
    if (player.ver < 1) player.m_gameOptions.at(static_cast<int>(GameOptionType::tideInterval)) = FormerTideInterval;
    const TaskInfo* task = GameConfig::getTaskInfo(TaskData::SaveUpgradeTask);
    if (player.ver < SaveVersion && task) GameFunction::inst().run({}, task->actionList);
    player.ver = SaveVersion;
}

void deriveFromEquipment(GameData& game) {
    game.recalculationAttr();
    game.recalculationAmmoCount();
    game.switchGrenade(false);
}

void giveStartingItems(GameData& game) {
    if (game.m_useLastItems) {
        // The stacks are cloned under new serials, so the death record keeps its own and the ids
        // fit this game's counter.
        for (const ItemPtr& stack : DeathRecordData::inst().LastRecord.bag)
            game.pushItem(*stack->clone(game.getNewItemSn()), true);
        return;
    }
    for (int id : game.m_inititems) {
        if (const InitItemInfo* row = GameConfig::getInitItemInfo(id)) game.addItem(row->item, row->count, true);
    }
}

/// A file that is missing gives no record.
struct SlotFiles {
    std::optional<PlayerData> player;
    std::optional<MapData> world;
};

/// Nothing when a file is damaged.
std::optional<SlotFiles> readSlot(int slot) {
    try {
        return SlotFiles{GameRecords::inst().loadGameData<PlayerData>(format(GameData::saveFileName, slot)),
                         GameRecords::inst().loadGameData<MapData>(format(GameData::mapDataFileName, slot))};
    } catch (const std::runtime_error& failure) {
        Log::error(format("读取存档失败 {0}: {1}", slot, failure.what()));
        return std::nullopt;
    }
}

}  // namespace

bool GameData::save(Vec3 playerPosition) {
    isNewGame = false;
    // Read before writeSlot, which replaces UnsavedSlot with the real number.
    const bool firstSave = curRecordIndex == UnsavedSlot;
    try {
        writeSlot(*this, playerPosition);
    } catch (const std::runtime_error& failure) {
        Log::error(format("保存失败 {0}", failure.what()));
        GameMessage::inst().dispatchEvent(GameMessage::EventShowMessage, SaveFailedMessage);
        return false;
    }
    ownsSlotFiles_ = true;
    // The save counts by now, whatever becomes of the reports.
    if (firstSave) guarded([this] { reportNewRole(*this); });
    GameMessage::inst().dispatchEvent(GameMessage::EventShowMessage, SavedMessage);
    return true;
}

bool GameData::load(int recordindex) {
    const bool reload = recordindex == -1;
    const int slot = reload ? curRecordIndex : recordindex;
    // Both files are read before anything is changed, so a damaged slot returns false with the
    // running game intact. A missing file is no failure: its part then starts from cleared data.
    std::optional<SlotFiles> files = readSlot(slot);
    if (!files) return false;
    auto& [player, world] = *files;

    curRecordIndex = slot;
    ownsSlotFiles_ = true;
    playerData.clear();
    if (player) playerData = std::move(*player);
    playerData.loaded();
    playerData.gameTime = std::max(0, playerData.saveGameTime);
    // The game before may have been days further on, and nothing would spoil until this one caught up.
    m_bagUpdateTime = std::min(m_bagUpdateTime, safeAdd(playerData.gameTime, MinutesPerHour));

    // Has to come before the loaded world is moved in, since it empties mapData, and before the
    // loop below, since it sets m_buildingSN back to BuildingSNBegin.
    clearWorld(*this);
    if (world) mapData = std::move(*world);
    mapData.loaded();
    for (const auto& [id, building] : mapData.mBuildings) updateBuildingSN(id);
    m_itemsn = highestSerial(playerData);

    upgrade(playerData);
    updateTide();
    deriveFromEquipment(*this);
    recaleWeight();
    if (!reload) Host::current().reportGameEntered(slot, getGameTimeDay());
    return true;
}

// Does not clear playerData itself; loadTrain does that, and resets the options, before it calls
// this.
void GameData::loadNew() {
    isNewGame = true;
    curRecordIndex = UnsavedSlot;
    ownsSlotFiles_ = false;
    playerData.isnew = true;
    playerData.gamemode = eGameMode::alive;
    // Spring begins in March, and each later season three months on.
    const int season = toInt(getGameOptionValue(GameOptionType::season));
    // Months count from 0 here: season 0 gives 2 for March, and season 3 gives 11 for December.
    playerData.m_gameDayStart = GameConfig::getMonthFirstDay(safeAdd(safeMul(season, 3), 2) % 12);
    setTask(TaskData::AnyNewGameTask, 0);

    m_itemsn = 0;
    m_grenadeItemId = 0;
    mTmpVal.clear();
    clearWorld(*this);

    deriveFromEquipment(*this);
    playerData.hp = attrib.maxhp;
    playerData.hunger = attrib.HungerMax;
    playerData.thirsty = attrib.ThirstyMax;
    playerData.strength = GameConfig::StrengthMax;
    setIsRun(true);
    updateTide();
    m_bagUpdateTime = safeAdd(playerData.gameTime, MinutesPerHour);
    recaleWeight();
}

// Belongs after loadNew, which sets m_itemsn to 0: run earlier, the serials of the starting items
// could be handed out a second time.
void GameData::setInitOption() {
    giveStartingItems(*this);
    playerData.map = m_initStartMap;
    const JobInfo* job = m_initJob > PlainJob ? GameConfig::getJobInfo(m_initJob) : nullptr;
    if (job && job->skill >= 0 && job->skill < PlayerData::SkillCount) playerData.skillpoints[job->skill] = job->point;
    for (const auto& [key, number] : m_initVals) setVal(key, number);
    setTask(TaskData::NormalGameTask, 0);
    RecordStartMap = playerData.map;
    RecordStartTime = DateTime::now();
}

void GameData::loadTrain() {
    playerData.clear();
    resetGameOption();
    loadNew();
    // Set after loadNew, which puts in alive and UnsavedSlot.
    playerData.gamemode = eGameMode::train;
    curRecordIndex = TrainingSlot;
    setTask(TaskData::TrainingTask, 0);
    playerData.map = GameConfig::TrainMap;
}

void GameData::onEnterGame() {
    if (!playerData.isnew) return;
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONNEWGAME);
    // Cleared after the event, so its handlers still find isnew set, and a later call does
    // nothing.
    playerData.isnew = false;
}

bool GameData::recordExists(int idx) { return GameRecords::inst().existsGameData(format(saveFileName, idx)); }

// Loads both files in full to find damage. A slot without its map file still passes, because
// readSlot gives nothing just on an exception.
bool GameData::recordIsSound(int idx) { return recordExists(idx) && readSlot(idx); }

}  // namespace game
