#pragma once

#include <string>
#include <vector>

#include "core/config/enums.h"
#include "foundation/event_dispatcher.h"
#include "foundation/singleton.h"
#include "world/creatures/monster_manage.h"

namespace engine {
class PostVolume;
}

namespace game {

class PanelArgs;
class PlayerControl;
class TimeChange;
struct NpcInfo;

/// The controller of scene "main". It outlives the maps, which it loads and builds; it drives the game's state and
/// the spawner every frame, and turns game messages into changes of the world. It goes when the player returns to the
/// title, so code that may run without it asks `existing()`: `Instance()` would make one.
class GameControl final : public MonoSingleton<GameControl> {
public:
    /// From the start of a map load until one second after the player is placed, and from a restart on.
    static inline bool IsMapLoading = false;

    Ref<Object> playerObject;
    MonsterManage mMonMng;

    /// The map has a generator of tide waves.
    bool tideEnable() const;
    /// Plays the music of the current map, hour and weather.
    void playBGMusic();
    /// Loads the player's map. When that is shown already it only places him again, unless `force` is set.
    void reloadMap(bool force);
    /// Where the player arrives through a gate of this map; empty when there is no such gate.
    static Ref<Object> getGatePos(int gateid);

    void fields(Fields& f) override;
    void created() override;
    void started() override;
    void frame() override;
    void disabled() override;
    void destroyed() override;

private:
    // The frame step and the three routines: game_control.cpp.

    void pollPlatform();
    void onUpdateSec();
    void showTimeOfDay();
    Routine restart();
    Routine reload();
    Routine startSave();

    // Loading and building a map: game_control_map.cpp.

    void leaveMap();
    void loadMap(int id);
    void screenLoaded();
    void clearGame();
    void findStartPoints();
    void setMapParam();
    void buildNpcs();
    void buildMapObjects();
    void buildBuildings();
    void buildPets();
    void findSun();
    Routine delaySceneEnterCB();
    void setPlayer();
    /// False when the map has no such gate.
    bool moveToGate(int gateid);
    PlayerControl& player() const;
    static void createNpc(const NpcInfo& row);
    Ref<Object> buildingsRoot();

    // Messages: game_control_messages.cpp.

    void subscribe();
    void onGameMessage_ChangeMap(int map, int gate);
    void onGameMessage_mapMove(int map, Vec3 position);
    void travel(int map, int gate, Vec3 position);
    void onMoveToStart();
    void onGameMessage_addpet(int petid);
    void onGameMessage_petTaskStart(int petid);
    void onGameMessage_petTaskEnd(int petid, int task, int result);
    void onGameMessage_showNpc(int npcid);
    void onWeatherChanged();
    void onGamemessage_onHour();
    void onCancelSleep();
    void onSetObj(int objid);

    // Placing and moving buildings: game_control_placement.cpp.

    void onPutTent(int itemid);
    void onPutTentCallBack(int ret);
    void onBuild(int def);
    void onBuildCallBack(int ret);
    void onMoveBuilding();
    void onMoveBuildingCallBack(int ret);
    bool checkBuildingHeight(Vec3 position) const;
    Vec3 aheadOfPlayer() const;
    bool takeNewPiece(const std::string& prefab);
    void startPlacement(PanelArgs args, void (GameControl::*finish)(int ret));
    /// The new piece becomes the building with that id, or goes back to the pool when there is none.
    bool finishPlacement(int buildingid);

    int m_curmap = 0, m_curmapsrc = 0;
    std::vector<Vec3> m_startPoints;
    float mBaseHeight = 0;  ///< of the first start point
    Ref<PostVolume> m_mapvolume;
    Ref<TimeChange> mainLightTC;  ///< on the map's sun; empty without one
    Ref<Object> m_buildings;
    enumWeatherType m_weather = enumWeatherType::sunny;  ///< whose music is playing
    float m_updateSecTime = 0;
    int lastTimeHour = 0;
    bool restarting_ = false;
    bool playerIsStale_ = true;                  ///< his object does not show the game that was started or loaded yet
    std::vector<std::string> petsFallenBehind_;  ///< said as he comes on from the map where they fell
    RunningRoutine entering_;

    int m_putdownTentItem = 0;  ///< bag serial
    int m_buildDef = 0;
    Ref<Object> m_putBuilding;  ///< while the placement panel is open
    Vec3 m_moveBuildingPosition, m_moveBuildingRotation;
};

}  // namespace game
