#pragma once

#include <span>
#include <string>

#include "engine/base/fields.h"
#include "engine/runtime/layers.h"

namespace game {

struct GameSetupInfo;

/// The numbers of the game's rules, read as `GameConfig::HungerSpeed`. The system table overrides any of them by name.
struct Tuning {
    // Items, economy and progress.
    static inline int goldid = 10058;          ///< the item that shops pay with
    static inline int MAXWEIGHT = 20000;       ///< grams carried with no bag and no skill
    static inline int PetMaxWeight = 20000;    ///< grams
    static inline float PetLowHP = 0.7f;       ///< share of its health at which a pet eats
    static inline int BatteryItemDef = 10006;  ///< the item that recharges a light
    static inline int Buchet2Bottle = 5;       ///< portions of water in a full bucket
    static inline int exp2skillpoint = 10000;  ///< experience per skill point
    static inline int MakeItemExp = 30;
    static inline int DayExp = 1;
    static inline int MapMarkMax = 8;
    static inline int InitItemMaxNum = 5;  ///< starting items that may be chosen
    static inline int TrainMap = 2;
    static inline float removeBuildSrcBack = 0.5f;  ///< share of the materials that removing a structure returns
    static inline int fermentationTime = 4320;      ///< minutes
    static inline float BodyShowTime = 20;          ///< seconds that a dead creature stays
    static inline std::string showCommentDialog = "showCommentDialog";  ///< preferences key: offer the review dialog
    static inline std::string rootname_obj = "--objs--";                ///< the scene object that holds the map objects

    // Vitals and stamina. Stamina costs are per second.
    static inline float HungerSpeed = 5;   ///< seconds per point lost
    static inline float ThirstySpeed = 5;  ///< seconds per point lost
    static inline int HungerDecHP = 1;
    static inline int ThirstyDecHP = 1;
    static inline int SleepDecHP_infected = 5;  ///< per hour
    static inline int SleepDecHP_disease = 5;   ///< per hour
    static inline int DiarrheaDecWall = 50;     ///< diarrhoea from drinking at a water source
    static inline float StrengthMax = 300;
    static inline float StrengthDecSpeed = 1;
    static inline float StrengthRollDecSpeed = 50;
    static inline float StrengthDecSpeed_disease = 20;
    static inline float StrengthDecSpeed_hunger = 10;
    static inline float StrengthDecSpeed_thirsty = 10;
    static inline float StrengthDecSpeed_weight = 10;  ///< per kilogram over the limit
    static inline float StrengthIncSpeed = 20;         ///< regained per game minute
    static inline float StrengthCanRun = 40;           ///< the least with which running may be switched on
    static inline float nearHitDecStrength = 0.5f;     ///< per melee hit, unless the weapon sets its own

    // Conditions: the accumulated value at which each sets in, its ceiling, and its gain and recovery per step.
    static inline float StateSleepyEnable = 1000, StateSleepyMax = 2000, StateSleepyInc = 1, StateSleepyRecovery = 3;
    static inline float StateWeightEnable = 500, StateWeightMax = 1000, StateWeightInc = 1, StateWeightRecovery = 1;
    static inline float StateColdEnable = 200, StateColdMax = 500, StateColdInc = 10, StateColdRecovery = 50;
    static inline float StateHotEnable = 200, StateHotMax = 500, StateHotInc = 10, StateHotRecovery = 50;
    static inline float StateWaterEnable = 50, StateWaterMax = 100, StateWaterInc = 10, StateWaterRecovery = 10;
    static inline float StateInjuredEnable = 800, StateInjuredMax = 1000, StateInjuredInc = 1, StateInjuredRecovery = 5;
    static inline float StateInfectedEnable = 100, StateInfectedMax = 200, StateInfectedInc = 1,
                        StateInfectedRecovery = 1;
    static inline float StateGanmaoEnable = 300, StateGanmaoMax = 500, StateGanmaoInc = 1, StateGanmaoRecovery = 1;
    static inline float StateHeatstrokeEnable = 200, StateHeatstrokeMax = 500, StateHeatstrokeInc = 1,
                        StateHeatstrokeRecovery = 1;
    static inline float StateDiarrheaEnable = 200, StateDiarrheaMax = 500, StateDiarrheaInc = 1,
                        StateDiarrheaRecovery = 1;
    static inline float StateFeverEnable = 500, StateFeverMax = 1000, StateFeverInc = 1, StateFeverRecovery = 1;
    static inline float StateDiseaseEnable = 1000, StateDiseaseMax = 2000, StateDiseaseInc = 1,
                        StateDiseaseRecovery = 1;
    static inline float StateDrunkEnable = 500, StateDrunkMax = 1200, StateDrunkInc = 500, StateDrunkRecovery = 1;
    static inline float StateDepressedEnable = 2000, StateDepressedMax = 2500, StateDepressedInc = 100,
                        StateDepressedRecovery = 1;

    // The effect of one point of each skill.
    static inline float SkillAttrib_treatment = 0.05f;
    static inline float SkillAttrib_healthy = 10;
    static inline float SkillAttrib_hungemax = 10;
    static inline float SkillAttrib_hungespeed = 0.05f;
    static inline float SkillAttrib_thirstymax = 10;
    static inline float SkillAttrib_thirstyspeed = 1;
    static inline float SkillAttrib_immune = 0.02f;
    static inline float SkillAttrib_sleep = 100;
    static inline float SkillAttrib_search = 0.07f;
    static inline float SkillAttrib_Weight = 2000;
    static inline float SkillAttrib_fishing = 0.05f;
    static inline float SkillAttrib_wisdom = 0.05f;
    static inline float SkillAttrib_maintain = 0.05f;
    static inline float SkillAttrib_Melee = 0.05f;
    static inline float SkillAttrib_Ammo = 0.05f;
    static inline float SkillAttrib_firearms = 0.05f;
    static inline float SkillAttrib_run = 0.05f;

    // Danger, combat and creatures.
    static inline int DangerousTimeBegin = 1080;  ///< minute of the day
    static inline int DangerousTimeMinutes = 720;
    static inline float DangerousTime_MonSpeedInc = 0.2f;
    static inline float DangerousTime_MonHealthInc = 0.2f;  ///< raises their defence
    static inline float DangerousTime_MonAttackInc = 0.3f;
    static inline float SafeAreaMonResetTm = 18;         ///< hour at which the spawn points of building maps reset
    static inline float NoDefense = 0.4f;                ///< chance that a hit ignores defence
    static inline float cancelSleepProbability = 0.05f;  ///< per hour of sleep
    static inline bool monsterShowBloodFx = true;
    static inline float AttackDistance = 1.2f;   ///< unarmed reach
    static inline int AttackPower = 5;           ///< unarmed attack
    static inline float AttackMoveSpeed = 0.4f;  ///< speed factor while attacking
    static inline float ThrowHeight = 1.5f;
    static inline float ArmLangth = 0.9f;    ///< added to a grenade's release point and distance
    static inline int tideStart = 8;         ///< hour of the day
    static inline int tideTimeDuration = 5;  ///< hours of the first tide; each lasts one more
    static inline int tideMonCount = 30;     ///< attackers kept on the map during a tide
    static inline int tideMonInc = 10;       ///< more of them per tide

    // A pet's four missions: minutes, the drop group brought back, and the scale of the damage taken.
    static inline int petsTask0_Time = 2880, petsTask0_DropItemID = 100000, petsTask0_Damage = 1200;
    static inline int petsTask1_Time = 2880, petsTask1_DropItemID = 100001, petsTask1_Damage = 1200;
    static inline int petsTask2_Time = 2880, petsTask2_DropItemID = 100002, petsTask2_Damage = 1200;
    static inline int petsTask3_Time = 2880, petsTask3_DropItemID = 100003, petsTask3_Damage = 1200;

    // Motorbike, building and view.
    static inline float motorMoveVal0 = 8.5f;  ///< forward speed
    static inline float motorMoveVal1 = 4;     ///< reverse speed
    static inline int motorOilVal = 50;        ///< fuel per movement step
    static inline int motorOilMax = 15000;
    static inline float motorPushMonSpeed = 0.1f;
    static inline int MotorPushPower = 1;  ///< damage to a creature that is pushed
    static inline float buildingHeightMax = 6;
    static inline bool mapViewBlack = false;  ///< fog of war
    static inline float cameraOffsetY = 8, cameraOffsetZ = -6;
    static inline float cameraOffsetYH = 9, cameraOffsetZH = -7;  ///< with the high view

    // Layer names.
    static inline std::string layerName_ignoreraycast = "Ignore Raycast";
    static inline std::string layerName_ground = "ground";
    static inline std::string layerName_roof = "roof";
    static inline std::string layerName_Roof = "Roof";
    static inline std::string layerName_wall = "wall";
    static inline std::string layerName_building = "building";
    static inline std::string layerName_monster = "monster";
    static inline std::string layerName_hide = "hideRoof";
    static inline std::string layerName_motorbike = "motorbike";
    static inline std::string layerName_umbrella = "umbrella";

    // Layer numbers and masks, known once `resolveLayers` has run.
    static inline int Layer_ignoreRaycast = 0;
    static inline int Layer_highlight = 0;
    static inline int Layer_wall = 0;
    static inline int Layer_Building = 0;
    static inline int Layer_roof = 0;
    static inline int Layer_player = 0;
    static inline int Layer_Monster = 0;
    static inline int layer_hide = 0;
    static inline int Layer_pets = 0;
    static inline int Layer_ground = 0;
    static inline int Layer_help = 0;
    static inline int Layer_motorbike = 0;
    static inline engine::LayerMask layerMask_ground = 0;
    static inline engine::LayerMask layerMask_dontBlockView = 0;
    static inline engine::LayerMask layerMask_groundedCheck = 0;
    static inline engine::LayerMask layerMask_motorbakeMoveCheck = 0;
    static inline engine::LayerMask layerMask_monster = 0;
    static inline engine::LayerMask layerMask_monsterAttackNot = 0;
    static inline engine::LayerMask layerMask_monsterViewDontBlock = 0;
    static inline engine::LayerMask layerMask_buildingCheckCanDown = 0;

    static void listConstants(engine::Fields& f);
    /// Names match in any case and the first row of a name counts. An unknown name is ignored.
    static void applySystemRows(std::span<const GameSetupInfo> rows);
    static void resolveLayers();
};

}  // namespace game
