/*
 * Puts up, changes and takes down buildings, which live in mapData.mBuildings under their own ids.
 * Those raised from a build row carry the negated row id as itemDef, and those put down from an
 * item carry the item's def, which decides what comes back on removal. State that goes with a
 * building, such as a container's items or the time a torch was lit, sits in a separate record
 * under the same id. Removal must therefore look at that record before the building goes.
 */
#include "core/script/game_function.h"
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

constexpr const char* PlayerOwner = "0";
/// The place of a locked door's row that names its key.
constexpr int KeyParam = 1;

// A slot counts only if both its item and its amount are set, so half-filled slots cost and refund
// nothing.
bool usesMaterial(const BuildInfo& row, int slot) { return row.src[slot] > 0 && row.srcCount[slot] > 0; }

bool holdsInHand(const GameData& data, int def) { return data.weaponInHand() && data.weaponInHand()->def == def; }

// Wears the first such item in the bag, and the weapon in hand only if the bag has none. This
// matches the two places where hasTool looks.
void wearTool(GameData& data, int def) {
    if (ItemPtr tool = data.getItemDataByDef(def)) {
        data.decItemDurable(tool->id, 1);
    } else if (holdsInHand(data, def)) {
        data.decWeaponDurable();
    }
}

/// Stores a building of the player's under a new id, which it answers.
int place(GameData& data, BuildingData building) {
    int id = building.id = data.getNewBuildingSN();
    // A load can free the id of a removed building, whose spent torch or spoilage clock must not carry over.
    data.removeOpIconData(id);
    building.owner = std::string(PlayerOwner);
    data.mapData.mBuildings[id] = std::make_shared<BuildingData>(std::move(building));
    return id;
}

// Looks the record up without creating one, so asking leaves no trace.
bool holdsItems(const GameData& data, int id) {
    auto container = findRecord(data.mapData.mOPIconData, id);
    return container && !container->items().empty();
}

void refund(GameData& data, const BuildingData& building) {
    if (!building.isStatic()) return data.addItem(building.itemDef, 1, true);
    const BuildInfo* row = building.buildInfo();
    for (int slot = 0; row && slot < MaterialSlots; ++slot) {
        if (!usesMaterial(*row, slot)) continue;
        // With a share of 0.5, a slot that cost 4 gives back 2.
        int count = roundToInt(GameConfig::removeBuildSrcBack * static_cast<float>(row->srcCount[slot]));
        data.addItem(row->src[slot], count, true);
    }
}

}  // namespace

int GameData::getNewBuildingSN() { return m_buildingSN = safeAdd(m_buildingSN, 1); }

void GameData::updateBuildingSN(int id) { m_buildingSN = std::max(m_buildingSN, id); }

std::shared_ptr<BuildingData> GameData::getBuildingData(int id) const { return findRecord(mapData.mBuildings, id); }

// Takes a build row's id, so row 12 is found by an itemDef of -12.
std::shared_ptr<BuildingData> GameData::findBuildingData(int def) const {
    int itemDef = safeSub(0, def);
    return firstRecord(mapData.mBuildings, [itemDef](const BuildingData& each) { return each.itemDef == itemDef; });
}

bool GameData::mapCanBuild() const {
    const MapInfo* map = GameConfig::GetMapInfo(playerData.map);
    return map && map->build > 0;
}

// Goes slot by slot, the material before the tool, and answers the first thing that is missing. It
// changes nothing and does not ask mapCanBuild; that is up to the caller.
BuildResult GameData::checkBuild(int def) const {
    const BuildInfo* row = GameConfig::getBuildInfo(def);
    if (!row) return NoBuildRow;
    for (int slot = 0; slot < MaterialSlots; ++slot) {
        if (usesMaterial(*row, slot) && getItemCount(row->src[slot]) < row->srcCount[slot]) return MaterialShort;
        int tool = row->tool[slot];
        if (tool > 0 && !hasTool(tool)) return ToolMissing;
    }
    return CanBuild;
}

bool GameData::hasTool(int def) const { return getItemDataByDef(def) || holdsInHand(*this, def); }

// Answers either the new building's id or the refusal from checkBuild, both as an int. Everything
// is checked before the first material is taken, so a refusal costs nothing.
int GameData::build(int def, int mapid, Vec3 pos, Vec3 rotation) {
    if (BuildResult check = checkBuild(def); check != CanBuild) return check;
    const BuildInfo& row = *GameConfig::getBuildInfo(def);
    for (int slot = 0; slot < MaterialSlots; ++slot) {
        if (usesMaterial(row, slot)) delItem(row.src[slot], row.srcCount[slot], true);
        if (row.tool[slot] > 0) wearTool(*this, row.tool[slot]);
    }
    const int id = place(*this, {.src = row.prefab,
                                 .itemDef = safeSub(0, def),
                                 .hp = row.hp,
                                 .mapid = mapid,
                                 .position = pos,
                                 .rotation = rotation});
    // Once it stands, so that a task that it ends finds it built.
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONBUILD, def);
    return id;
}

// Answers 0 if the item is gone or is no building. `tent` is the item's row and not the stack, so
// it does not depend on the stack that is used up at the end.
int GameData::tentPutdown(int itemid, int mapid, Vec3 pos, Vec3 rotation) {
    const ItemInfo* tent = infoOf(getItemData(itemid));
    if (!tent || tent->itemType != ITEMTYPE_BUILDING) return 0;
    int id =
        place(*this, {.src = tent->p0(), .itemDef = tent->id, .mapid = mapid, .position = pos, .rotation = rotation});
    delItemByID(itemid, 1, true);
    return id;
}

// Passes under the same three conditions that tentPutaway tests, but changes nothing.
bool GameData::checkTentPutaway(int id) const {
    auto building = getBuildingData(id);
    return building && !building->isStatic() && !holdsItems(*this, id);
}

RemoveBuildingResult GameData::tentPutaway(int id) {
    auto building = getBuildingData(id);
    if (!building) return NoSuchBuilding;
    if (building->isStatic()) return NotATent;
    if (holdsItems(*this, id)) return StillHoldsItems;
    // Comes after the test for items, as dropping the record would take its contents along. Only a
    // record with an item list is dropped here.
    if (auto container = getOPIconData(id, false); container && container->m_items) removeOpIconData(id);
    return removeBuild(id);
}

RemoveBuildingResult GameData::removeBuild(int id) {
    auto building = getBuildingData(id);
    if (!building) return NoSuchBuilding;
    if (holdsItems(*this, id)) return StillHoldsItems;
    // Refunds while the building is still in the map; the local pointer keeps it readable either
    // way.
    refund(*this, *building);
    mapData.mBuildings.erase(id);
    announce(GameMessage::EventRemoveBuilding, id);
    return BuildingRemoved;
}

void GameData::moveBuilding(int id, Vec3 position, Vec3 eulerAngles) {
    auto building = getBuildingData(id);
    if (!building) return;
    building->position = position;
    building->rotation = eulerAngles;
}

// Sets the hit points to `hp`; it does not subtract a loss.
void GameData::buildingHurt(int id, int hp) {
    if (auto building = getBuildingData(id)) building->hp = hp;
}

// Unlike removeBuild, this gives no refund, sends no removal message and drops the record with
// whatever it holds. The hit points go to 0 first, for those who still hold a pointer to the
// building.
void GameData::buildingDeath(int id) {
    if (!getBuildingData(id)) return;
    buildingHurt(id, 0);
    mapData.mBuildings.erase(id);
    removeOpIconData(id);
}

// The first call lights the torch by noting the time, so asking has an effect. Lit at minute 600
// with a burning time of 120, it answers true up to minute 719 and false from 720 on.
bool GameData::getTorchState(int id) {
    auto torch = getBuildingData(id);
    const BuildInfo* row = torch ? torch->buildInfo() : nullptr;
    if (!row) return false;
    auto record = getOPIconData(id, true);
    int& litAt = record->m_param[0];
    if (litAt == 0) litAt = getGameTime();
    return safeSub(getGameTime(), litAt) < row->paramAt(0);
}

// The first opening uses up one key and marks the door's record; later calls answer true without a
// key.
bool GameData::openDoor(int id) {
    auto door = getOPIconData(id, true);
    int& unlocked = door->m_param[0];
    if (unlocked != 0) return true;
    if (!door->info()) return false;
    int key = door->info()->paramAt(KeyParam);
    if (getItemCount(key) <= 0) return false;
    delItem(key, 1, true);
    unlocked = 1;
    return true;
}

}  // namespace game
