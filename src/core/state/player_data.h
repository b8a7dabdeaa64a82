#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/config/enums.h"
#include "core/state/item_data.h"
#include "core/state/pet_data.h"
#include "core/state/record_map.h"
#include "core/state/task_data.h"

namespace game {

/// A mark that the player set on the map panel.
struct MapMarkData {
    int id = 0;  ///< from the bag's serial counter
    int map = 0;
    float x = 0, y = 0;  ///< on the map's picture
    int icon = 0;

    engine::Vec2 pos() const { return {x, y}; }
    void fields(engine::Fields& f) { ENGINE_FIELDS(f, id, map, x, y, icon); }
};

/// Everything saved about the player and the running game apart from the world records. A copy shares the
/// stacks and records.
struct PlayerData {
    static constexpr int QuickItemMaxCount = 4;
    static constexpr int EquipmentCount = EnumEquipmentPos::count;
    static constexpr bool isQuickSlot(int slot) { return slot >= 0 && slot < QuickItemMaxCount; }
    static constexpr int SkillCount = static_cast<int>(SkillType::count);
    static constexpr int StatusCount = static_cast<int>(StatusType::count);
    static constexpr int OptionCount = static_cast<int>(GameOptionType::count);
    /// 10:00 of day 0.
    static constexpr int FirstMinute = 600;

    int ver = 0;  ///< of the save format
    std::string name;
    int map = 0;
    int toGate = 0;  ///< above 0: the player arrives at that gate rather than at x, y, z
    float x = 0, y = 0, z = 0;

    int hp = 0, hunger = 0, thirsty = 0;
    int exp = 0;
    std::array<int, SkillCount> skillpoints{};  ///< by `SkillType`
    float strength = 100;                       ///< stamina

    // The conditions by `StatusType`, their minute counters and their accumulators.
    std::array<bool, StatusCount> m_status{};
    std::array<int, StatusCount> m_statusTime{};
    float m_stateSleepy = 0, m_stateWeight = 0, m_stateCold = 0, m_stateHot = 0, m_stateWater = 0;
    float m_stateInjured = 0, m_stateInfected = 0, m_stateGanmao = 0, m_stateHeatstroke = 0, m_stateDiarrhea = 0;
    float m_stateFever = 0, m_stateDisease = 0, m_stateDrunk = 0, m_stateDepressed = 0;
    int hungerExTime = 0, thirstyExTime = 0;  ///< minutes at 0 since that last cost health

    int m_gameDayStart = 0;  ///< day of the year on which the game began
    int gameTime = 0;        ///< minutes since 00:00 of day 0
    engine::DateTime saveTime;
    int saveGameTime = 0;
    int deathCount = 0;
    bool dagerousTimeTip = false;  ///< the dangerous hours are on and were announced

    int m_month = 0;
    enumSeason m_season = enumSeason::none;
    float m_temperture = 0;
    enumWeatherType m_weather = enumWeatherType::sunny;
    int m_weatherEndTime = 0;
    int m_lastRainTime = 0;
    bool lightIsOn = false;

    float m_gamesetup_volume = 1;
    bool m_gamesetup_mute = false;
    int m_gamesetup_style = 0;
    int m_fps = 2;  ///< see `FPS`
    bool m_stopattackwhilemoving = false;

    RecordMap<ItemData> items;                        ///< the bag, by serial
    ItemList lockedItems;                             ///< taken away by a script until it gives them back
    std::array<ItemPtr, EquipmentCount> eqitems;      ///< by `EnumEquipmentPos`; null when empty
    std::array<int, QuickItemMaxCount> quickItems{};  ///< bag serials; 0 when empty
    RecordMap<TaskData> tasks;
    /// The task that the main screen's task button shows, so that a loaded game shows the same; 0 in older saves.
    int shownTask = 0;
    RecordMap<PetData> pets;
    engine::OrderedMap<std::string, std::string> vals;  ///< the scripts' saved values
    engine::OrderedMap<int, bool> formulas;             ///< learned recipes
    /// The index chosen for each `GameOptionType`.
    std::vector<int> m_gameOptions = std::vector<int>(OptionCount);
    eGameMode gamemode = eGameMode::alive;
    bool isnew = false;  ///< a new game that was not yet entered
    RecordMap<MapMarkData> m_mapMarkData;

    /// Empties the record for a new game. The settings, stamina, start day, game mode and what describes
    /// the last save stay.
    void clear();
    /// Call after reading a file: drops what it gave as null and lengthens a short list of options.
    void loaded();
    /// The frame rate that `m_fps` stands for: 30, 60, or -1 for the platform's own.
    int FPS() const { return m_fps == 1 ? 30 : m_fps == 2 ? 60 : -1; }

    void fields(engine::Fields& f);
};

}  // namespace game
