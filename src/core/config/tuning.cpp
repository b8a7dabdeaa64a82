/*
 * Overrides the game's constants from the rows of the system table and turns layer names into
 * numbers and masks. `listConstants` supplies the names and targets, `applySystemRows` looks up a
 * row for each, and `resolveLayers` computes the layer values from the names then in force. It
 * must therefore run after the rows are applied, or a changed layer name has no effect on them.
 * All of this state is static: a constant without a row keeps its present value, even one set by
 * an earlier call.
 */
#include "core/config/tuning.h"

#include <algorithm>

#include "core/config/rows.h"

namespace game {

namespace {

/// A value of the system table. Unlike an ordinary cell, a number that does not parse is an error.
class SystemValue : public ValueReader {
public:
    // Keeps a reference, so the row's string must outlive the reader; `applySystemRows` uses it
    // only within one `read` call.
    explicit SystemValue(const std::string& value) : value_(value) {}

    // Takes "true" in any case as well as "1", the only true value in an ordinary cell. Other text
    // is false and raises no error.
    bool boolean() const override { return value_ == "1" || toLower(value_) == "true"; }
    std::int64_t integer() const override { return parsed(parseInt(value_)); }
    double real() const override { return parsed(parseFloat(value_)); }
    std::string text() const override { return value_; }

private:
    template <class Number>
    Number parsed(std::optional<Number> number) const {
        // Throwing, rather than returning 0, is what lets `applySystemRows` leave a constant
        // untouched when its text is bad.
        if (!number) throw ReadError("\"" + value_ + "\" is not a number of the right kind");
        return *number;
    }

    const std::string& value_;
};

/// Spelled exactly so, these six become 0 when their value does not parse.
void applyExactName(const GameSetupInfo& row) {
    // `intValue` and `floatValue` give 0 for bad text, and the later pass cannot replace it
    // because its own read throws. So "HungerSpeed" with the value "abc" ends as 0, while
    // "hungerspeed" with the same value leaves the default 5.
    if (row.name == "goldid") Tuning::goldid = row.intValue();
    if (row.name == "BodyShowTime") Tuning::BodyShowTime = row.floatValue();
    if (row.name == "BatteryItemDef") Tuning::BatteryItemDef = row.intValue();
    // Only this lower-case spelling matches here; a row "MAXWEIGHT" is left to the pass that
    // ignores case.
    if (row.name == "maxweight") Tuning::MAXWEIGHT = row.intValue();
    if (row.name == "HungerSpeed") Tuning::HungerSpeed = row.floatValue();
    if (row.name == "HungerDecHP") Tuning::HungerDecHP = row.intValue();
}

}  // namespace

// A constant can be set from the table only if it is listed here, apart from the six exact names.
// The member's name is also the row's name, so renaming a member cuts it off from existing tables.
void Tuning::listConstants(Fields& f) {
    ENGINE_FIELDS(f, goldid, MAXWEIGHT, PetMaxWeight, PetLowHP, BatteryItemDef, Buchet2Bottle, exp2skillpoint,
                  MakeItemExp, DayExp, MapMarkMax, InitItemMaxNum, TrainMap, removeBuildSrcBack, fermentationTime,
                  BodyShowTime, showCommentDialog, rootname_obj);
    ENGINE_FIELDS(f, HungerSpeed, ThirstySpeed, HungerDecHP, ThirstyDecHP, SleepDecHP_infected, SleepDecHP_disease,
                  DiarrheaDecWall, StrengthMax, StrengthDecSpeed, StrengthRollDecSpeed, StrengthDecSpeed_disease,
                  StrengthDecSpeed_hunger, StrengthDecSpeed_thirsty, StrengthDecSpeed_weight, StrengthIncSpeed,
                  StrengthCanRun, nearHitDecStrength);
    ENGINE_FIELDS(
        f, StateSleepyEnable, StateSleepyMax, StateSleepyInc, StateSleepyRecovery, StateWeightEnable, StateWeightMax,
        StateWeightInc, StateWeightRecovery, StateColdEnable, StateColdMax, StateColdInc, StateColdRecovery,
        StateHotEnable, StateHotMax, StateHotInc, StateHotRecovery, StateWaterEnable, StateWaterMax, StateWaterInc,
        StateWaterRecovery, StateInjuredEnable, StateInjuredMax, StateInjuredInc, StateInjuredRecovery,
        StateInfectedEnable, StateInfectedMax, StateInfectedInc, StateInfectedRecovery, StateGanmaoEnable,
        StateGanmaoMax, StateGanmaoInc, StateGanmaoRecovery, StateHeatstrokeEnable, StateHeatstrokeMax,
        StateHeatstrokeInc, StateHeatstrokeRecovery, StateDiarrheaEnable, StateDiarrheaMax, StateDiarrheaInc,
        StateDiarrheaRecovery, StateFeverEnable, StateFeverMax, StateFeverInc, StateFeverRecovery, StateDiseaseEnable,
        StateDiseaseMax, StateDiseaseInc, StateDiseaseRecovery, StateDrunkEnable, StateDrunkMax, StateDrunkInc,
        StateDrunkRecovery, StateDepressedEnable, StateDepressedMax, StateDepressedInc, StateDepressedRecovery);
    ENGINE_FIELDS(f, SkillAttrib_treatment, SkillAttrib_healthy, SkillAttrib_hungemax, SkillAttrib_hungespeed,
                  SkillAttrib_thirstymax, SkillAttrib_thirstyspeed, SkillAttrib_immune, SkillAttrib_sleep,
                  SkillAttrib_search, SkillAttrib_Weight, SkillAttrib_fishing, SkillAttrib_wisdom, SkillAttrib_maintain,
                  SkillAttrib_Melee, SkillAttrib_Ammo, SkillAttrib_firearms, SkillAttrib_run);
    ENGINE_FIELDS(f, DangerousTimeBegin, DangerousTimeMinutes, DangerousTime_MonSpeedInc, DangerousTime_MonHealthInc,
                  DangerousTime_MonAttackInc, SafeAreaMonResetTm, NoDefense, cancelSleepProbability, monsterShowBloodFx,
                  AttackDistance, AttackPower, AttackMoveSpeed, ThrowHeight, ArmLangth, tideStart, tideTimeDuration,
                  tideMonCount, tideMonInc);
    ENGINE_FIELDS(f, petsTask0_Time, petsTask0_DropItemID, petsTask0_Damage, petsTask1_Time, petsTask1_DropItemID,
                  petsTask1_Damage, petsTask2_Time, petsTask2_DropItemID, petsTask2_Damage, petsTask3_Time,
                  petsTask3_DropItemID, petsTask3_Damage);
    ENGINE_FIELDS(f, motorMoveVal0, motorMoveVal1, motorOilVal, motorOilMax, motorPushMonSpeed, MotorPushPower,
                  buildingHeightMax, mapViewBlack, cameraOffsetY, cameraOffsetZ, cameraOffsetYH, cameraOffsetZH);
    // `layerName_roof` and `layerName_Roof` differ only in case, which the lookup ignores, so one
    // row sets both.
    ENGINE_FIELDS(f, layerName_ignoreraycast, layerName_ground, layerName_roof, layerName_Roof, layerName_wall,
                  layerName_building, layerName_monster, layerName_hide, layerName_motorbike, layerName_umbrella);
    // `resolveLayers` assigns each of these anew, so a value from the table lasts only until it
    // runs.
    ENGINE_FIELDS(f, Layer_ignoreRaycast, Layer_highlight, Layer_wall, Layer_Building, Layer_roof, Layer_player,
                  Layer_Monster, layer_hide, Layer_pets, Layer_ground, Layer_help, Layer_motorbike, layerMask_ground,
                  layerMask_dontBlockView, layerMask_groundedCheck, layerMask_motorbakeMoveCheck, layerMask_monster,
                  layerMask_monsterAttackNot, layerMask_monsterViewDontBlock, layerMask_buildingCheckCanDown);
}

// Runs two passes, and their order matters. The first lets the last row of an exact name win; the
// second then applies the first row that matches in any case, if it parses. With "HungerSpeed"
// given as 4 and later as 6, the first pass ends at 6 and the second sets 4.
void Tuning::applySystemRows(std::span<const GameSetupInfo> rows) {
    for (const GameSetupInfo& row : rows) applyExactName(row);
    // Goes through the constants and not the rows, which is why a row with an unknown name has no
    // effect.
    for (const auto& [name, constant] : fieldsOf(listConstants)) {
        // Both sides are lowered before they are compared, and the search stops at the first
        // match, so later duplicates are not tried even if that row fails to parse.
        auto row = std::ranges::find(rows, toLower(name), [](const GameSetupInfo& row) { return toLower(row.name); });
        if (row == rows.end()) continue;
        try {
            constant.read(SystemValue(row->value));
        } catch (const ReadError&) {
            // The constant stays as it is; the packer is where such a row is reported.
        }
    }
}

// Safe to repeat after a name changes, since each value is computed afresh and none builds on its
// old one.
void Tuning::resolveLayers() {
    Layer_ignoreRaycast = Layers::number(layerName_ignoreraycast);
    // This layer, like "player", "pets" and "help" below, is looked up by a fixed name that the
    // table cannot change.
    Layer_highlight = Layers::number("highlight");
    Layer_wall = Layers::number(layerName_wall);
    Layer_Building = Layers::number(layerName_building);
    Layer_roof = Layers::number(layerName_roof);
    Layer_player = Layers::number("player");
    Layer_Monster = Layers::number(layerName_monster);
    layer_hide = Layers::number(layerName_hide);
    Layer_pets = Layers::number("pets");
    Layer_ground = Layers::number(layerName_ground);
    Layer_help = Layers::number("help");
    Layer_motorbike = Layers::number(layerName_motorbike);

    layerMask_ground = Layers::mask({layerName_ground});
    // The three checks share one mask, so a layer added here affects the view, the ground test and
    // the motorbike's movement together.
    layerMask_motorbakeMoveCheck = layerMask_groundedCheck = layerMask_dontBlockView = Layers::mask(
        {layerName_ground, layerName_building, layerName_wall, layerName_Roof, layerName_roof, layerName_hide});
    // Uses fixed names throughout: overriding `layerName_building` or `layerName_monster` does not
    // alter this mask.
    layerMask_monsterAttackNot = Layers::mask({"UI", "building", "player", "monster", "pets", "motorbike"});
    // Inverted: the mask holds every layer except the five named, so a newly added layer is
    // included unless it is listed here.
    layerMask_buildingCheckCanDown =
        ~Layers::mask({"building", "player", "help", layerName_ignoreraycast, layerName_umbrella});
    layerMask_monsterViewDontBlock = Layers::mask({"motorbike"});
    layerMask_monster = Layers::mask({layerName_monster});
}

}  // namespace game
