/*
 * Gives a new state its base attributes and full vitals, and keeps the game's options and the
 * device's preferences. An option is stored in the player record as the number of the choice, and
 * valuesWith looks that number up in the option table. setGameOption stores the number unchecked,
 * so code that needs a valid choice has to read it through getGameOption or getGameOptionValue.
 * View height and button side live in Preferences instead.
 */
#include "core/state/rule_helpers.h"
#include "engine/base/preferences.h"

namespace game {

using namespace rules;

namespace {

/// Whatever the system table says.
constexpr int MostStartingItems = 100;

constexpr std::string_view ViewHighKey = "viewHigh";
constexpr std::string_view MotorButtonsKey = "motorctl";

/// The values of an option, if `index` names one of them.
const std::vector<float>* valuesWith(GameOptionType option, int index) {
    const GameOptionInfo* row = GameConfig::getGameOptionInfo(option);
    return row && index >= 0 && index < std::ssize(row->values) ? &row->values : nullptr;
}

/// -1 for an option that the record has no place for.
int storedChoice(const PlayerData& player, GameOptionType option) {
    // A negative option turns into a huge unsigned number, so the one comparison below catches
    // both ends.
    auto place = static_cast<std::size_t>(option);
    return place < player.m_gameOptions.size() ? player.m_gameOptions[place] : -1;
}

}  // namespace

// The parentheses make a vector of that many zeros, where braces would make a single element. A
// table value of -5 gives no places, one of 500 gives 100.
GameData::GameData() : m_inititems(std::clamp(GameConfig::InitItemMaxNum, 0, MostStartingItems)) {
    stdAttrib = {.maxhp = 100,
                 .view = 8,
                 .defense = 0,
                 .quick = 10,
                 .dodge = 10,
                 .attack = GameConfig::AttackPower,
                 .attackSpeed = 1000,
                 .attackDistance = 0,
                 .hitRate = 0.5f,
                 .speed = 10,
                 .weight = GameConfig::MAXWEIGHT,
                 .HungerMax = 100,
                 .ThirstyMax = 100};
    // Has to come before the vitals, which are filled up to the maxima in attrib.
    attrib = stdAttrib;
    playerData.hp = attrib.maxhp;
    playerData.hunger = attrib.HungerMax;
    playerData.thirsty = attrib.ThirstyMax;
    resetGameOption();
}

void GameData::resetGameOption() {
    for (int place = 0; place < std::ssize(playerData.m_gameOptions); ++place) {
        const GameOptionInfo* row = GameConfig::getGameOptionInfo(static_cast<GameOptionType>(place));
        // An option without a row keeps the number it has.
        if (row) playerData.m_gameOptions[place] = row->def;
    }
}

void GameData::setGameOption(GameOptionType t, int vi) {
    auto place = static_cast<std::size_t>(t);
    if (place >= playerData.m_gameOptions.size()) return;
    playerData.m_gameOptions[place] = vi;
    if (t != GameOptionType::season) return;
    constexpr int March = 2, MonthsPerSeason = 3, MonthsPerYear = 12;
    // Months count from 0 here: season 0 begins in month 2, March, and season 3 in 3 * 3 + 2 = 11,
    // December. The remainder brings season 4 back to March.
    int firstMonth = safeAdd(safeMul(vi, MonthsPerSeason), March) % MonthsPerYear;
    playerData.m_gameDayStart = GameConfig::getMonthFirstDay(firstMonth);
}

int GameData::getGameOption(GameOptionType t) const {
    int choice = storedChoice(playerData, t);
    return valuesWith(t, choice) ? choice : 0;
}

float GameData::getGameOptionValue(GameOptionType t) const {
    int choice = storedChoice(playerData, t);
    const std::vector<float>* values = valuesWith(t, choice);
    return values ? (*values)[choice] : 0;
}

int GameData::viewHigh() const { return Preferences::getInt(ViewHighKey); }

void GameData::setViewHigh(int value) {
    // Compared before the write, because viewHigh reads the same preference and would afterwards
    // always equal `value`.
    bool changed = value != viewHigh();
    Preferences::setInt(ViewHighKey, value);
    if (changed) announce(GameMessage::EventViewHighChange);
}

bool GameData::motorUIRight() const { return Preferences::getInt(MotorButtonsKey) == 1; }

void GameData::setMotorUIRight(bool right) { Preferences::setInt(MotorButtonsKey, right ? 1 : 0); }

}  // namespace game
