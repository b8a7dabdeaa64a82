/*
 * Copies a player's state into records, writes both records to one JSON file and turns them into
 * text with the game config. A last map of 0 or less means that there is nothing to tell; load
 * sets it and getStr tests for it.
 */
#include "core/save/death_record.h"

#include "core/config/game_config.h"
#include "core/save/damaged_file.h"
#include "core/state/player_data.h"

namespace game {

namespace {

DeathRecord lifeOf(const PlayerData& player) {
    DeathRecord life{
        .mapid = player.map, .GameTime = player.gameTime, .GameStartDay = player.m_gameDayStart, .bag = {}};
    // Clones, not shared pointers, so the record does not hold the player's own stacks.
    for (const auto& [serial, stack] : player.items) life.bag.push_back(stack->clone(0));
    return life;
}

int daysLived(const DeathRecord& life) { return GameConfig::getGameDay(life.GameTime); }
std::string dateOfDeath(const DeathRecord& life) {
    // 12 days lived from start day 100 give the date of day 112.
    return GameConfig::getDateStr(safeAdd(daysLived(life), life.GameStartDay));
}

}  // namespace

void DeathRecord::fields(Fields& f) { ENGINE_FIELDS(f, mapid, GameTime, GameStartDay, bag); }

std::string DeathRecordData::deathRecordFile() { return Application::folders().data + "/d.dat"; }

void DeathRecordData::load() {
    std::optional<DeathRecordData> stored = readOrKeepAside<DeathRecordData>(deathRecordFile());
    if (!stored) {
        LastRecord.mapid = -1;
        return;
    }
    *this = std::move(*stored);
    // The file may hold null entries, but a bag must not.
    std::erase(TopRecord.bag, nullptr);
    std::erase(LastRecord.bag, nullptr);
}

void DeathRecordData::save() const {
    guarded([&] { writeFile(deathRecordFile(), toJson(*this)); });
}

void DeathRecordData::record(const PlayerData& player) {
    LastRecord = lifeOf(player);
    // A tie keeps the earlier life: with 500 stored, another 500 changes only LastRecord.
    if (TopRecord.GameTime < player.gameTime) TopRecord = lifeOf(player);
    save();
}

std::string DeathRecordData::getStr() const {
    const MapInfo* topMap = GameConfig::GetMapInfo(TopRecord.mapid);
    const MapInfo* lastMap = GameConfig::GetMapInfo(LastRecord.mapid);
    // Either map may be unknown to the config, so both pointers are tested before their names are
    // read.
    if (LastRecord.mapid <= 0 || !topMap || !lastMap) return GameConfig::getStr("s_deathrecord_empty");
    return format(GameConfig::getStr("s_deathrecord"), GameConfig::getStr(topMap->name), dateOfDeath(TopRecord),
                  daysLived(TopRecord), GameConfig::getStr(lastMap->name), dateOfDeath(LastRecord),
                  daysLived(LastRecord));
}

}  // namespace game
