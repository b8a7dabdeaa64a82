/*
 * Finds, creates and removes the saved records of map objects, characters, creature generators and
 * map marks, and counts days on one particular map. Some lookups create a missing record, so
 * asking can itself change the saved state. A change of map stores the destination before
 * `onMapmsg` runs, because that step reads the new map to decide whether to count or reset.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// The `type` of the generators that start afresh every day.
constexpr int DailyGenerator = 2;

/// The map on which the days are counted, and the saved values that hold the last day counted and the count.
constexpr int CountedMap = 240;
constexpr const char* LastCountedDay = "map240update";
constexpr const char* CountedDays = "map240days";

void resetDailyGenerators(MapData& world, int mapid) {
    const std::vector<MonGenInfo>* generators = GameConfig::getMonGenList(mapid);
    if (!generators) return;
    for (const MonGenInfo& generator : *generators) {
        // Generators without a record are passed over: a record made later starts with a
        // `nextTime` of 0 anyway.
        auto record = generator.type == DailyGenerator ? findRecord(world.monGenData, generator.id) : nullptr;
        if (record) record->nextTime = 0;
    }
}

}  // namespace

std::shared_ptr<OPIconData> GameData::getOPIconData(int objid, bool pushnew) {
    auto record = findRecord(mapData.mOPIconData, objid);
    // `std::nullopt` makes a record with no item list at all, which is not the same as one with an
    // emptied list.
    return record || !pushnew ? record : pushOPIconData(objid, 0, std::nullopt);
}

std::shared_ptr<OPIconData> GameData::pushOPIconData(int objid, int upsec, std::optional<ItemList> items) {
    // Replaces a record already under this id. Whoever still holds the old pointer keeps an object
    // that is no longer saved.
    return mapData.mOPIconData[objid] = std::make_shared<OPIconData>(objid, upsec, std::move(items));
}

void GameData::removeOpIconData(int id) {
    // The record is shared, so a holder may outlive the map entry; dropping the list first means
    // it finds no items there.
    if (auto record = getOPIconData(id, false)) record->m_items.reset();
    mapData.mOPIconData.erase(id);
}

void GameData::cleanOPIconData() {
    mapData.mOPIconData.clear();
    rideData = nullptr;
}

std::shared_ptr<NpcData> GameData::getNpcData(int id) {
    if (auto known = findRecord(mapData.npcs, id)) return known;
    auto npc = std::make_shared<NpcData>();
    npc->init(id);
    // An id without a table row is stored too, so its error is logged when the record is made and
    // not at each later lookup.
    return mapData.npcs[id] = npc;
}

void GameData::setMonGenActive(int id, bool s) {
    // Indexing adds a null pointer for an unknown id; it must be filled at once, since other code
    // dereferences these records without a test.
    std::shared_ptr<MonGenData>& record = mapData.monGenData[id];
    if (!record) record = std::make_shared<MonGenData>(MonGenData{.id = id});
    record->isActive = s;
    announce(GameMessage::EventMonGen, id);
}

void GameData::updateBuildMapMonGen() {
    if (static_cast<float>(getGameTimeHour()) != GameConfig::SafeAreaMonResetTm) return;
    for (const auto& [id, map] : GameConfig::m_mapInfoList) {
        if (map.build <= 0) continue;
        resetDailyGenerators(mapData, id);
        // Every map with a `build` above 0 is reset, but the message goes out only for the one the
        // player is on.
        if (id == playerData.map) announce(GameMessage::EventMonGenDataChange);
    }
}

int GameData::addMapMark(Vec2 pos, int icon) {
    // The count covers the current map's marks only, so the limit applies per map. At the limit
    // the caller gets `TooManyMapMarks` in place of an id.
    if (getMapMarkCount() >= GameConfig::MapMarkMax) return TooManyMapMarks;
    int id = getNewItemSn();
    playerData.m_mapMarkData[id] = std::make_shared<MapMarkData>(MapMarkData{id, playerData.map, pos.x, pos.y, icon});
    announce(GameMessage::EventMapMarkAdd, id);
    return id;
}

std::shared_ptr<MapMarkData> GameData::getMapMarkData(int id) const { return findRecord(playerData.m_mapMarkData, id); }

void GameData::removeMapMark(int id) {
    // Announced while the mark still exists, so a listener that runs at once can look it up.
    announce(GameMessage::EventMapMarkRemove, id);
    playerData.m_mapMarkData.erase(id);
}

std::vector<std::shared_ptr<MapMarkData>> GameData::getMapMarks() const {
    return recordsWhere(playerData.m_mapMarkData,
                        [this](const MapMarkData& mark) { return mark.map == playerData.map; });
}

int GameData::getMapMarkCount() const { return static_cast<int>(getMapMarks().size()); }

void GameData::changemap(int map, int gate, Vec3 position) {
    playerData.toGate = gate;
    playerData.map = map;
    playerData.x = position.x;
    playerData.y = position.y;
    playerData.z = position.z;
    onMapmsg();
}

void GameData::onMapmsg() {
    // Elsewhere both values are held at -1, so the first message after arriving on the counted map
    // gives 0 and the next one on a different day gives 1. Repeats on the same day change nothing.
    if (playerData.map != CountedMap) {
        setVal(LastCountedDay, -1);
        setVal(CountedDays, -1);
    } else if (getValN(LastCountedDay) != getGameTimeDay()) {
        setVal(LastCountedDay, getGameTimeDay());
        setVal(CountedDays, safeAdd(getValN(CountedDays), 1));
    }
    announce(GameMessage::EventMapMsg, getMap240Days());
}

int GameData::getMap240Days() const { return playerData.map == CountedMap ? getValN(CountedDays) : -1; }

}  // namespace game
