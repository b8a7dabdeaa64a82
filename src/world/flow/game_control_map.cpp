/*
 * Takes the player from one map to the next and fills the new one. `reloadMap` saves and clears
 * the old map through `leaveMap`, then `loadMap` starts the scene load, whose callback
 * `screenLoaded` builds the contents from table rows and saved records. That starts
 * `delaySceneEnterCB`, which places the player, brings his pets to him and opens the map for play.
 * `IsMapLoading` is set on leaving and cleared only in that last routine, so a load that is cut
 * short leaves it set for the next one.
 */
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/render/camera.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/pool/go_pool.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/panel_load.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/creatures/pet_control.h"
#include "world/flow/game_control.h"
#include "world/flow/time_change.h"
#include "world/map/map_grid_manage.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr Vec3 FallbackStartPoint{0, 0, 5};
constexpr float SettleSeconds = 1, GreetingDelaySeconds = 0.1f;
constexpr float AnyHeading = -1;  // a character's `rotationY`
constexpr int FirstRandomHeading = 150, EndOfRandomHeadings = 300;

Ref<Object> createFirstRoot(const std::string& name) {
    const Ref<Object> root = Object::create(name);
    root->setSiblingIndex(0);
    return root;
}

/// For an object that stays where its row puts it.
bool isGone(const MapObjInfo& row, const OPIconData* record) {
    // A row with state 0 is never gone, whatever its record says. Otherwise the record's state
    // counts before the row's, which is used only where there is no record.
    return row.state != 0 && (record ? record->state : row.state) == OPIconData::RemovedState;
}

/// `moved` is the record of an object that no longer stands where its row says.
void addMapObject(const MapObjInfo& row, const OPIconData* moved) {
    const auto entry = std::make_shared<MapObjectSetObj>(row);
    if (moved) {
        entry->position = moved->position();
        entry->rotation = moved->rotation();
    }
    // The player may arrive at any gate, so all must be live.
    entry->isStatic = row.type == OperationIconType::mapGate;
    MapGridManage::inst().addObjectSet(entry, false);
}

}  // namespace

void GameControl::reloadMap(bool force) {
    if (restarting_) return;
    const int map = GameData::inst().playerData.map;
    // `m_curmap` is 0 before the first load, so without the last test a player on map 0 would
    // count as already there and nothing would be loaded.
    if (!force && m_curmap == map && map != 0) {
        setPlayer();
        showTimeOfDay();
        return;
    }
    leaveMap();
    loadMap(map);
}

void GameControl::leaveMap() {
    // Stopped first, or the routine of an entry still under way could clear `IsMapLoading` and
    // start the spawner in the middle of the change.
    entering_.stop();
    IsMapLoading = true;
    mainLightTC = {};
    // The spawner saves before `clearGame` destroys the creatures.
    mMonMng.save(true);
    clearGame();
}

void GameControl::loadMap(int id) {
    m_curmap = id;
    const MapInfo* map = GameConfig::GetMapInfo(id);
    if (map) {
        m_curmapsrc = map->src;
        GameData::inst().loadMapViewData(*map);
    } else {
        Log::error("mapinfo err");
    }
    // The load ends some time later, so the callbacks hold a reference and test it. A restart
    // begun meanwhile also makes the finished load count for nothing.
    const Ref<GameControl> self = this;
    PanelLoad::loadSceneAsync(
        map,
        [self](const std::string&) {
            if (self && !self->restarting_) self->screenLoaded();
        },
        [self] {
            if (self) self->start(self->restart());
        });
}

void GameControl::clearGame() {
    OperationIconControl::destroyAll();
    NPCControl::destroyAll();
    MapGridManage::inst().clear();
    MapObjectSetObj::root = {};
    MonsterBase::destroyAll();
    PetControl::destroyAll();
    BuildingController::destroyAll();
}

void GameControl::screenLoaded() {
    UIManager& ui = UIManager::inst();
    ui.clear();
    ui.PushPanel(UIPanelType::Main);
    ui.PushPanel(UIPanelType::SceneEnterHole, true, {});
    AudioManage::playAudioEffect("start");
    for (const Ref<Camera> camera : Scenes::findComponents<Camera>()) {
        // Only the camera component is removed; the object that carried it stays in the scene.
        if (camera->object().name() != "mainCamera") destroy(camera);
    }

    // Only he comes on from the map that they fell on; a game loaded there starts afresh.
    petsFallenBehind_ = std::exchange(PetControl::fellHere, {});
    if (playerIsStale_) petsFallenBehind_.clear();
    clearGame();
    findStartPoints();
    m_mapvolume = Scenes::findComponent<PostVolume>();
    setMapParam();
    mMonMng.load(m_curmap);
    buildNpcs();
    buildMapObjects();
    buildBuildings();
    buildPets();
    findSun();
    playBGMusic();

    // Started first, so that a script which moves the player on to another map ends it.
    entering_ = start(delaySceneEnterCB());
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONMAP, m_curmap);
}

void GameControl::findStartPoints() {
    m_startPoints.clear();
    for (const Ref<Object> point : Scenes::findTagged("StartPoint")) m_startPoints.push_back(point->position());
    // The list is never left empty, so taking the front here and drawing a point in `setPlayer`
    // both find one.
    if (m_startPoints.empty()) m_startPoints.push_back(FallbackStartPoint);
    mBaseHeight = m_startPoints.front().y;
}

void GameControl::setMapParam() {
    if (!m_mapvolume) return;
    const int style = GameData::inst().playerData.m_gamesetup_style;
    m_mapvolume->profile = ResourcesManager::LoadRes<VolumeProfile>(
        format("map/MapTextureMaterials/Global VolumeProfile-{0}.asset", style));
}

void GameControl::buildNpcs() {
    GameData& game = GameData::inst();
    // In training the NPCs are there regardless; in other modes the option must be "1".
    if (game.playerData.gamemode != eGameMode::train && game.getVal("option_npc") != "1") return;
    for (const NpcInfo* row : GameConfig::getNpcInfoListWithMap(m_curmap)) {
        if (game.getNpcData(row->id)->isShow()) createNpc(*row);
    }
}

void GameControl::createNpc(const NpcInfo& row) {
    // A `rotationY` of -1 asks for a random heading between 150 and 300 degrees; other values are
    // used as they are.
    const float heading = row.rotationY == AnyHeading
                              ? static_cast<float>(Random::range(FirstRandomHeading, EndOfRandomHeadings))
                              : row.rotationY;
    NPCControl::create(row.id, {row.x, row.y, row.z}, fromEuler(0, heading, 0));
}

void GameControl::buildMapObjects() {
    GameData& game = GameData::inst();
    MapObjectSetObj::root = createFirstRoot(GameConfig::rootname_obj);
    // Marks the records placed by the loop below, so that the second pass does not add them again.
    // The frame number has moved on by the next build, so old marks need no clearing: one of 900
    // means nothing to a build in frame 5000.
    const int buildMark = Time::frameCount();
    const bool merchants = game.getValN("option_merchant") != 0;

    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != m_curmapsrc || (row.type == OperationIconType::shop && !merchants)) continue;
        const auto record = game.getOPIconData(id, false);
        // An object that cannot move stands at its row's place unless it is gone. One that can
        // move stands there only while it has no record; with a record it is placed where the
        // record says, and left out when that names another map.
        if (!row.canMove()) {
            if (!isGone(row, record.get())) addMapObject(row, nullptr);
        } else if (!record || record->map == m_curmap) {
            if (record) record->flag = buildMark;
            addMapObject(row, record.get());
        }
    }

    const auto cameHere = [&](const OPIconData& record) {
        return record.map == m_curmapsrc && record.flag != buildMark && record.info();
    };
    // The loop above goes by the map in the row, so it misses what was brought here from
    // elsewhere. These are found by the map in their record, and need a row to be built from.
    for (const auto& record : recordsWhere(game.mOPIconData(), cameHere)) addMapObject(*record->info(), record.get());
}

Ref<Object> GameControl::buildingsRoot() {
    // The root is made on first need and shared by later callers for as long as it exists.
    if (!m_buildings) m_buildings = createFirstRoot("--buildings--");
    return m_buildings;
}

void GameControl::buildBuildings() {
    const Ref<Object> root = buildingsRoot();
    const auto standsHere = [this](const BuildingData& record) { return record.mapid == m_curmap; };
    for (const auto& record : recordsWhere(GameData::inst().mBuildings(), standsHere)) {
        const Ref<Object> building = GOPool::inst().GetGameObjectWithPrefabName(
            objectPrefab(record->src), record->position, fromEuler(record->rotation), root);
        if (!building) continue;
        building->setName(format("building{0}-{1}", record->src, record->id));
        BuildingController::createFromObject(building, *record);
    }
}

void GameControl::buildPets() {
    for (const auto& [id, pet] : GameData::inst().playerData.pets) {
        if (pet->task == PetTaskEnum::none) {
            // A follower is made at the origin and put behind the player at once.
            // `delaySceneEnterCB` does this again when he has his place on the new map.
            if (const auto follower = PetControl::create(*pet, {}, {})) follower->heel(*playerObject);
        } else if (pet->task == PetTaskEnum::stay && pet->map == m_curmap) {
            // A pet told to stay on this map is handed to the grid as an entry instead of being
            // made here. Its record keeps the entry's number. Pets with other tasks, or staying on
            // other maps, get nothing.
            const auto entry = std::make_shared<MapObjectSetPetStay>(id);
            pet->mapObjSN = entry->id;
            MapGridManage::inst().addObjectSet(entry, false);
        }
    }
}

void GameControl::findSun() {
    for (const Ref<Light> light : Scenes::findComponents<Light>()) {
        if (light->type != LightType::Directional || light->object().name() != "Directional Light") continue;
        mainLightTC = light->object().add<TimeChange>();
        // Shows the hour at once, so the map does not appear in the scene's own light until the
        // next clock step.
        showTimeOfDay();
        return;
    }
}

Routine GameControl::delaySceneEnterCB() {
    co_await nextFrame();
    co_await nextFrame();
    // The player comes first, as the grid, the spawner and the pets all work from where he stands.
    // The gates he may arrive at were added in `buildMapObjects`, so they can be looked up by now.
    setPlayer();
    // What stands round him is there when the iris opens on him, not once he may first move.
    MapGridManage::inst().updatePlayer(playerObject);
    mMonMng.fillAroundPlayer();
    // They were made while he still stood where the last map had left him; they come to heel once what stands round
    // him, a fire or a bench, has loaded, so that they stand in none of it.
    for (const Ref<PetControl> pet : PetControl::pets) {
        if (!pet->bStay) pet->heel(*playerObject);
    }
    co_await waitSeconds(SettleSeconds);

    IsMapLoading = false;
    // The exchange empties the list, so each word is said once and not again on the next map.
    for (const std::string& word : std::exchange(petsFallenBehind_, {})) PanelMessage::showMessage(word);
    mMonMng.start();
    // The use buttons wait for the map, which now takes their taps.
    GameMessage::inst().dispatchEvent(GameMessage::EventOperationIconEnter);
    co_await waitSeconds(GreetingDelaySeconds);

    if (GameConfig::GetMapInfo(m_curmap)->build > 0) PanelMessage::showMessage("s_entersafemap");
    GameData::inst().onEnterGame();
}

void GameControl::setPlayer() {
    GameData& game = GameData::inst();
    // The gate is used up here, or a game saved later would load at it.
    const int gate = std::exchange(game.playerData.toGate, 0);
    const Vec3 saved{game.playerData.x, game.playerData.y, game.playerData.z};
    // A zero in any one coordinate counts as no saved place: (12, 0, 30) leads to a start point,
    // as does (0, 0, 0). A gate goes before the saved place.
    if (gate <= 0 && saved.x != 0 && saved.y != 0 && saved.z != 0) {
        player().setPosAndRotate(saved, {});
    } else if (gate <= 0 || !moveToGate(gate)) {
        player().setPosAndRotate(m_startPoints.at(Random::range(0, static_cast<int>(m_startPoints.size()) - 1)), {});
    }

    // Whoever comes through a gate stays as he is, perhaps on the motorbike.
    if (!std::exchange(playerIsStale_, false) && gate > 0) return;
    AudioManage::Instance().StopAll();
    player().initData();
    // Comes after he is placed and initialized, so the first save of a new game holds a real
    // position.
    if (game.isNewGame) game.save(playerObject->position());
}

bool GameControl::moveToGate(int gateid) {
    const Ref<Object> arrival = getGatePos(gateid);
    if (arrival) player().setPosAndRotate(arrival->position(), arrival->eulerAngles());
    return bool(arrival);
}

Ref<Object> GameControl::getGatePos(int gateid) {
    for (const Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        // A gate is known by the first parameter of its interaction point, and the place to arrive
        // at is that point's child "goback". Only points that exist now are searched, so this
        // works once the map's objects have been added.
        if (point && point->type == OperationIconType::mapGate && point->paramAt(0) == gateid) {
            return point->object().find("goback");
        }
    }
    return {};
}

// Not tested for null: `playerObject` must be set and carry a `PlayerControl` before anything here
// places him.
PlayerControl& GameControl::player() const { return *playerObject->get<PlayerControl>(); }

}  // namespace game
