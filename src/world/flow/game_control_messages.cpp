/*
 * Ties game-wide messages to the running game. subscribe binds event ids to handlers, which read
 * the event's numbers by position. The handlers mostly follow one pattern: GameData holds the
 * record, a live object or an entry in the map grid shows it, and the handler brings what is shown
 * in line with the record. Changes of map meet in travel, which updates the data before it
 * reloads. Pets, NPCs and map objects are looked up by id, and where nothing is found the message
 * is dropped without an error.
 */
#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/building/farm_control.h"
#include "world/creatures/npc_control.h"
#include "world/creatures/pet_control.h"
#include "world/flow/game_control.h"
#include "world/map/map_grid_manage.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float PetDistance = 2;
constexpr int MissionFailed = -1;
constexpr int ReviewDay = 8;

// Relies on search_0 to search_3 standing next to each other in the enum. A mission task placed
// outside that range would not count as one, neither when it starts nor when it ends.
bool isMission(PetTaskEnum task) { return task >= PetTaskEnum::search_0 && task <= PetTaskEnum::search_3; }

// An id that matches no live object is ignored, so a removal may be sent for something that is not
// in the world.
template <class Live>
void destroyLive(const std::vector<Ref<Live>>& registry, int id) {
    if (const Ref<Live> live = findLive(registry, id)) live->destroy();
}

// Without the second flag the platform's review opens at once with 0. With it, the panel is shown
// first and the number it closes with is passed on as the stars.
void askForReview() {
    SDKManager& platform = SDKManager::Instance();
    if (!platform.enableReview) return;
    if (!platform.enableReviewPanel2) return platform.openReview(0);
    if (const Ref<UIPanelBase> panel = UIManager::inst().PushPanel(UIPanelType::Review)) {
        panel->m_exitCallback = [](int stars) { SDKManager::Instance().openReview(stars); };
    }
}

}  // namespace

void GameControl::subscribe() {
    using M = GameMessage;
    using Data = const EventData&;
    // Drops the message id, so that a handler takes the data alone. The controller is registered
    // as the listener, and most handlers capture it, so they must not outlive it.
    const auto on = [this](int id, std::function<void(Data)> handler) {
        M::inst().addEventListener(id, this, [handler](int, Data data) { handler(data); });
    };

    on(M::EventReload, [this](Data) { start(reload()); });
    on(M::EventRestart, [this](Data) { start(restart()); });
    on(M::EventSaveGame, [this](Data) { start(startSave()); });
    // Guards against a change of HP while there is no player object.
    on(M::EventPlayerHPChanged, [this](Data) {
        if (playerObject) player().resetHP();
    });

    on(M::EventChangeMap, [this](Data d) { onGameMessage_ChangeMap(d[0], d[1]); });
    // Index 0 is the map id, read as an integer; 1 to 3 are x, y and z, read as floats.
    on(M::EventMapMove, [this](Data d) { onGameMessage_mapMove(d[0], {d.floatAt(1), d.floatAt(2), d.floatAt(3)}); });
    on(M::EventMoveToStart, [this](Data) { onMoveToStart(); });

    on(M::EventMonGen, [this](Data d) { mMonMng.setMonGenActive(d[0], true); });
    on(M::EventMonGenDataChange, [this](Data) { mMonMng.dataChange(); });
    on(M::EventCancelSleep, [this](Data) { onCancelSleep(); });

    on(M::EventPetAdd, [this](Data d) { onGameMessage_addpet(d[0]); });
    on(M::EventPetDel, [](Data d) { destroyLive(PetControl::pets, d[0]); });
    on(M::EventPetTaskStart, [this](Data d) { onGameMessage_petTaskStart(d[0]); });
    on(M::EventPetTaskEnd, [this](Data d) { onGameMessage_petTaskEnd(d[0], d[1], d[2]); });
    on(M::EventRemoveNpc, [](Data d) { destroyLive(NPCControl::npcs, d[0]); });
    on(M::EventShowNpc, [this](Data d) { onGameMessage_showNpc(d[0]); });
    on(M::EventSetObjState, [this](Data d) { onSetObj(d[0]); });

    on(M::EventPutdownTent, [this](Data d) { onPutTent(d[0]); });
    on(M::EventBuild, [this](Data d) { onBuild(d[0]); });
    on(M::EventMovingBuilding, [this](Data) { onMoveBuilding(); });
    on(M::EventRemoveBuilding, [](Data d) { destroyLive(BuildingController::buildingList, d[0]); });
    on(M::EventFarmChange, [](Data d) {
        if (const Ref<FarmControl> farm = FarmControl::getFarm(d[0])) farm->updateState();
    });

    on(M::EventGameSetupStyleChanged, [this](Data) { setMapParam(); });
    on(M::EventWeatherChanged, [this](Data) { onWeatherChanged(); });
    on(M::EventOnHour, [this](Data) { onGamemessage_onHour(); });
    on(M::EventShowMessage, [](Data d) { PanelMessage::showMessage(format("S_{0}", d[0])); });
}

// A gate on the current map needs a mere move; any other map goes through travel and a reload.
void GameControl::onGameMessage_ChangeMap(int map, int gate) {
    if (map == GameData::inst().playerData.map) {
        moveToGate(gate);
    } else {
        travel(map, gate, {});
    }
}

void GameControl::onGameMessage_mapMove(int map, Vec3 position) {
    if (map == GameData::inst().playerData.map) {
        // Through the player, so that a rider takes his motorbike along instead of being put back on it.
        player().setPosAndRotate(position, playerObject->eulerAngles());
    } else {
        travel(map, 0, position);
    }
}

// The new map, gate and position are recorded first, so that the weather update and the reload
// both run with them in place.
void GameControl::travel(int map, int gate, Vec3 position) {
    GameData::inst().changemap(map, gate, position);
    GameData::inst().updateWeather(true);
    reloadMap(false);
}

// Picks one of the map's start points at random and keeps the player's facing. The early return
// keeps the pick from indexing an empty list.
void GameControl::onMoveToStart() {
    if (m_startPoints.empty()) return;
    const Vec3 point = m_startPoints[Random::range(0, static_cast<int>(m_startPoints.size()))];
    player().setPosAndRotate(point, playerObject->eulerAngles());
}

void GameControl::onGameMessage_addpet(int petid) {
    if (const auto pet = GameData::inst().getPetData(petid)) {
        // The pet appears behind the player: with the player at (0, 0, 0) facing (0, 0, 1), it is
        // created at (0, 0, -2).
        PetControl::create(*pet, playerObject->position() - playerObject->forward() * PetDistance, {});
    }
}

void GameControl::onGameMessage_petTaskStart(int petid) {
    const auto record = GameData::inst().getPetData(petid);
    const Ref<PetControl> pet = findLive(PetControl::pets, petid);
    if (!record || !pet) return;
    // A mission takes the pet out of the world while its record stays in GameData;
    // onGameMessage_petTaskEnd creates the live pet anew from that record.
    if (isMission(record->task)) {
        pet->destroy();
    } else if (record->task == PetTaskEnum::stay) {
        // The spot is copied from the live pet, so the grid entry holds the place where it stood
        // when told to stay.
        const auto entry = std::make_shared<MapObjectSetPetStay>(petid);
        entry->position = pet->object().position();
        entry->rotation = pet->object().eulerAngles();
        MapGridManage::inst().addObjectSet(entry, true);
    }
}

void GameControl::onGameMessage_petTaskEnd(int petid, int task, int result) {
    // The ended task is taken from the message, not from the pet's record. A pet on a mission has
    // no live object to find, so success adds it again, and a result of -1 leaves it out of the
    // world.
    if (isMission(static_cast<PetTaskEnum>(task))) {
        PanelMessage::showMessage(result == MissionFailed ? "s_pettask_fail" : "s_pettask_ok");
        if (result != MissionFailed) onGameMessage_addpet(petid);
        return;
    }
    const auto record = GameData::inst().getPetData(petid);
    if (!record || static_cast<PetTaskEnum>(task) != PetTaskEnum::stay) return;
    // The grid entry is removed whether or not the pet is live; only the call that ends its stay
    // needs the live object.
    MapGridManage::inst().removeObjectSet(record->mapObjSN, false);
    if (const Ref<PetControl> pet = findLive(PetControl::pets, petid)) pet->stay(false);
}

// An NPC that already exists is merely switched on. Otherwise it is created from its config row,
// but only if that row belongs to the current map.
void GameControl::onGameMessage_showNpc(int npcid) {
    if (const Ref<NPCControl> npc = NPCControl::find(npcid)) {
        npc->object().setActive(true);
    } else if (const NpcInfo* row = GameConfig::getNpcInfo(npcid); row && row->mapid == m_curmap) {
        createNpc(*row);
    }
}

void GameControl::onSetObj(int objid) {
    const auto record = GameData::inst().getOPIconData(objid, false);
    const MapObjInfo* row = record ? record->info() : nullptr;
    if (!row || row->mapsrc != m_curmapsrc) return;

    // The grid is asked, since an object far from the player has an entry but is not live.
    MapGridManage& grid = MapGridManage::inst();
    // The entry and the saved state are compared, and the grid is touched only where they
    // disagree: a removed object that still has an entry loses it, and one with a state of 0 or
    // more that has none gets one. An object already entered is therefore not added twice.
    const auto entry = grid.findMapObject(objid);
    if (entry && record->state == OPIconData::RemovedState) {
        grid.removeObjectSet(entry->id, true);
    } else if (!entry && record->state >= 0) {
        const auto added = std::make_shared<MapObjectSetObj>(*row);
        added->isStatic = row->type == OperationIconType::mapGate;
        grid.addObjectSet(added, true);
    }
}

void GameControl::onCancelSleep() {
    mMonMng.cancelSleepMonGen(playerObject->position());
    AudioManage::playAudioEffect("awake");
}

void GameControl::onWeatherChanged() {
    // The event alone does not restart the music; the weather has to differ from the one held in
    // m_weather.
    if (GameData::inst().getWeather() != m_weather) playBGMusic();
}

void GameControl::onGamemessage_onHour() {
    const GameData& game = GameData::inst();
    // A warning for an evening slept through would come hours late, on waking.
    if (GameConfig::DangerousTimeBegin / MinutesPerHour == game.getGameTimeHour() + 1 && !game.isAsleep()) {
        PanelMessage::showMessage("s_dagerouscoming");
        AudioManage::playAudioEffect("alert");
    }
    // Both tests are needed. This handler runs every game hour, so the day alone would bring up
    // the request again and again through day 8.
    if (game.getGameTimeDay() == ReviewDay && game.getGameTimeHour() == 0) askForReview();
}

}  // namespace game
