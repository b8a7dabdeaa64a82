#pragma once

#include "foundation/event_dispatcher.h"
#include "foundation/singleton.h"

namespace game {

/// The bus through which the game's state, the world and the panels tell each other what changed.
class GameMessage : public WEventDispatcher, public SingleInstance<GameMessage> {
public:
    /// The messages, each with its payload if it has one. A show flag is 1 when the player is to be told.
    enum : int {
        // The clock and the player's vitals.
        EventGameTime = 8000,
        EventPlayerHungerChanged = 9001,  ///< new hunger, change, old hunger, show flag
        EventPlayerHPChanged = 9002,      ///< new HP, change, old HP, show flag
        EventPlayerAttribChanged = 9003,
        EventPlayerThirstyChanged = 9004,  ///< new thirst, change, old thirst, show flag
        EventPlayerHurt = 9005,            ///< a blow, shot or blast reached the player: the health it cost
        EventPlayerHunted = 9006,          ///< a creature began to chase the player: its row

        // Items and the world.
        EventUseItemChanged = 10000,   ///< equipment slot, 1 filled or emptied / 0 replaced by its worn-out form
        EventItemDataRemoved = 10001,  ///< bag serial (0: the whole bag), minus the count, definition, show flag
        EventItemDataAdd = 10002,      ///< bag serial of the new stack, its count, show flag
        EventItemDataChange = 10003,   ///< bag serial, count change (0: only its state changed), show flag
        EventPICKSTART = 10005,
        EventPICKITEMCANCEL = 10006,
        EventBAGFULL = 10007,
        EventQuickChange = 10008,  ///< quick-bar index, the bag serial now in it (0 when cleared)
        EventOperationIconEnter = 10009,
        EventPlayerDeath = 10012,
        EventReload = 10014,
        EventCancelLoadAmmo = 10015,
        EventLoadAmmo = 10016,
        EventGenateSelect = 10017,
        EventAmmoEmpty = 10018,
        EventAmmoChange = 10019,
        EventBagWeightChange = 10020,  ///< new carried weight (grams)
        EventStorageItemData = 10021,  ///< container id, entry serial, count now (0: it left)
        EventShopItemRefresh = 10022,  ///< shop id
        EventShopItemData = 10023,     ///< shop id, item serial, count or 0
        EventPetAdd = 10024,           ///< pet id, pet definition
        EventPetDel = 10025,           ///< pet id
        EventRemoveNpc = 10026,        ///< NPC id
        EventShowNpc = 10027,          ///< NPC id
        EventDataReload = 10028,
        EventLightPowerChange = 10029,  ///< new charge, full charge, batteries left
        EventLightIsOn = 10030,         ///< 1 on / 0 off, 1 when it ran out of power
        EventFishingEnd = 10031,        ///< 1 when a fish bit, else 0
        EventStatusChanged = 10032,     ///< StatusType, 1 on / 0 off
        EventWeatherChanged = 10033,
        EventRestart = 10034,
        EventWeaponLight = 10035,     ///< remaining burn: 50, 10 or 0
        EventPutdownTent = 10036,     ///< bag serial of the tent item
        EventRemoveBuilding = 10037,  ///< building id
        EventStatusDecHP = 10038,     ///< cause: -1 hunger, -2 thirst, else a StatusType
        EventWeaponRot = 10039,       ///< the weapon slot
        EventIsRunChange = 10040,
        EventBuild = 10041,  ///< building-table id to place, or -1 to pick a building to remove
        EventMovingBuilding = 10042,
        EventFarmChange = 10043,   ///< farm-plot id
        EventPetDeath = 10044,     ///< pet id
        EventPetItemData = 10045,  ///< pet id, item serial, count or 0
        EventItemBad = 10046,      ///< item definition that went bad
        EventSkillPoint = 10047,   ///< the number of skill points the experience now pays for
        EventMotorbikeGeton = 10050,
        EventMotorbikeGetoff = 10051,  ///< the side to step off: -1 left, 1 right
        EventMotorbikeLight = 10052,
        EventDangerousTime = 10053,  ///< 1 when the dangerous hours begin, 0 when they end
        EventMotorbikeGetoffed = 10054,
        EventMapView = 10100,  ///< cell x, cell z of a newly explored fog-of-war cell
        EventMonGenDataChange = 10101,
        EventCancelSleep = 10102,
        EventPetTaskStart = 10110,  ///< pet id
        EventPetTaskEnd = 10111,    ///< pet id, task, -1 failed / 1 succeeded / 0 cancelled

        // Interface and saving.
        EventPickShowItem = 20000,
        EventSaveGame = 20001,
        EventSaveGameOK = 20002,
        EventShowMessage = 20003,  ///< number of the text "S_" + number
        EventGameSetupStyleChanged = 20004,
        EventUICancel = 20005,
        EventViewHighChange = 20006,
        EventSetObjState = 20007,  ///< map-object id, its new state
        EventMapMsg = 20008,       ///< days, as `GameData::getMap240Days`

        // Maps and scenes.
        EventChangeMap = 30001,  ///< target map id, arrival gate id
        EventLoadMapBegin = 30002,
        EventLoadMapEnd = 30003,
        EventSceneShock = 30004,
        EventSceneShock1 = 30005,  ///< direction (vector), strength (float)
        EventMapMove = 30006,      ///< map id, then x, y, z (floats)
        EventMoveToStart = 30007,
        EventMapMarkAdd = 30008,     ///< map-mark id
        EventMapMarkRemove = 30009,  ///< map-mark id
        EventMainSceneUnload = 30100,
        EventStartSceneUnload = 30100,

        // Talk, tasks and the guide.
        EventNpcTalkPushLine = 40000,
        EventNpcTalkClose = 40001,
        EventAddTask = 40002,     ///< task id, task value
        EventTaskChange = 40003,  ///< task id, task value
        EventDelTask = 40004,     ///< task id
        EventMonGen = 40005,      ///< creature-generator id
        EventOnHour = 40006,
        EventGuide = 40100,  ///< guide id
    };
};

}  // namespace game
