/*
 * Runs the player's bodily conditions, each a level that rises and falls by the minute and a
 * status that is on or off. A table ties each status to its level, threshold and maximum, and the
 * helpers work through it. A status comes on at its threshold but as a rule goes off only when its
 * level is spent. Conditions also feed one another: wetness and chill lead to a common cold, that
 * and heatstroke to fever, and fever and infection to disease, which kills at its maximum. The
 * update order carries such points along.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

using enum StatusType;

// Adding a condition takes a row here, as the helpers below use what findCondition returns without
// a null test.
const Condition Conditions[] = {
    {sleepy, &PlayerData::m_stateSleepy, GameConfig::StateSleepyEnable, GameConfig::StateSleepyMax},
    {Infected, &PlayerData::m_stateInfected, GameConfig::StateInfectedEnable, GameConfig::StateInfectedMax},
    {injured, &PlayerData::m_stateInjured, GameConfig::StateInjuredEnable, GameConfig::StateInjuredMax},
    {water, &PlayerData::m_stateWater, GameConfig::StateWaterEnable, GameConfig::StateWaterMax},
    {cold, &PlayerData::m_stateCold, GameConfig::StateColdEnable, GameConfig::StateColdMax},
    {ganmao, &PlayerData::m_stateGanmao, GameConfig::StateGanmaoEnable, GameConfig::StateGanmaoMax},
    {hot, &PlayerData::m_stateHot, GameConfig::StateHotEnable, GameConfig::StateHotMax},
    {Heatstroke, &PlayerData::m_stateHeatstroke, GameConfig::StateHeatstrokeEnable, GameConfig::StateHeatstrokeMax},
    {diarrhea, &PlayerData::m_stateDiarrhea, GameConfig::StateDiarrheaEnable, GameConfig::StateDiarrheaMax},
    {fever, &PlayerData::m_stateFever, GameConfig::StateFeverEnable, GameConfig::StateFeverMax},
    {disease, &PlayerData::m_stateDisease, GameConfig::StateDiseaseEnable, GameConfig::StateDiseaseMax},
    {drunk, &PlayerData::m_stateDrunk, GameConfig::StateDrunkEnable, GameConfig::StateDrunkMax},
    {depressed, &PlayerData::m_stateDepressed, GameConfig::StateDepressedEnable, GameConfig::StateDepressedMax},
};

// Degrees Celsius.
constexpr float ColdBelow = 18;
constexpr float HotAbove = 38;
constexpr float HeatCountsFrom = 28;

/// From this share of its maximum a condition feeds the next one.
constexpr float SevereShare = 0.7f;
constexpr float SpeedUpPerCause = 0.2f;
constexpr int MinutesPerDiarrheaPoint = 6;
constexpr int MinutesPerDrainedHp = 10;

float& levelOf(GameData& data, StatusType type) { return data.playerData.*findCondition(type)->level; }

// The sleep skill moves the maximum of sleepiness, so code must ask here and not read the table.
float maxOf(const GameData& data, StatusType type) {
    float max = findCondition(type)->max;
    return type == sleepy ? max + skillEffect(data, SkillType::sleep, GameConfig::SkillAttrib_sleep) : max;
}

void cap(GameData& data, StatusType type) {
    float& level = levelOf(data, type);
    level = std::min(level, maxOf(data, type));
}

// Only ever switches on. With a threshold of 50, a level that falls to 20 leaves the status on
// until switchOffSpent finds it at 0, which keeps it from flickering around the threshold.
void switchOnAtThreshold(GameData& data, StatusType type) {
    if (levelOf(data, type) >= findCondition(type)->enable) data.setStatus(type, true);
}

void capAndSwitchOn(GameData& data, StatusType type) {
    cap(data, type);
    switchOnAtThreshold(data, type);
}

bool isSevere(GameData& data, StatusType type) { return levelOf(data, type) >= SevereShare * maxOf(data, type); }

void recover(float& level, float amount) {
    if (level > 0) level = std::max(0.0f, level - amount);
}

int& minuteCounter(GameData& data, StatusType type) { return data.playerData.m_statusTime[static_cast<int>(type)]; }

/// Counts a minute of the condition; true on every `period`th.
bool countMinute(GameData& data, StatusType type, int period) {
    // With a period of 10, the first nine calls answer false and the tenth answers true and starts
    // over. The count is kept between calls and stays where it is while nobody counts.
    int& counter = minuteCounter(data, type);
    counter = safeAdd(counter, 1);
    if (counter < period) return false;
    counter = 0;
    return true;
}

void updateWetness(GameData& data) {
    PlayerData& player = data.playerData;
    if (data.isRain() && !data.indoor && data.m_waterproof == 0) {
        player.m_stateWater += GameConfig::StateWaterInc;
    } else if (player.m_stateWater > 0) {
        player.m_stateWater -= GameConfig::StateWaterRecovery;
    }
    capAndSwitchOn(data, water);
    // The cap above stops the level at its maximum, so a soaked player adds a point to the common
    // cold each minute.
    if (player.m_stateWater >= GameConfig::StateWaterMax) player.m_stateGanmao += 1;
}

void updateChill(GameData& data) {
    PlayerData& player = data.playerData;
    // Clothing makes up for missing degrees: at 10 degrees with m_keepWarm 5, warmth is 10 - 18 +
    // 5 = -3, and the cold level rises by 3 times StateColdInc. With 8 or more it recovers.
    float warmth = player.m_temperture - ColdBelow + data.m_keepWarm;
    if (player.m_temperture < ColdBelow && warmth < 0) {
        player.m_stateCold += -warmth * GameConfig::StateColdInc;
    } else {
        recover(player.m_stateCold, GameConfig::StateColdRecovery);
    }
    capAndSwitchOn(data, cold);
    if (isSevere(data, cold)) player.m_stateGanmao += 1;
}

// Must follow updateWetness and updateChill, which add this minute's points and settle the two
// levels that recovery depends on.
void updateCommonCold(GameData& data) {
    PlayerData& player = data.playerData;
    cap(data, ganmao);
    if (player.m_stateCold == 0 && player.m_stateWater == 0) {
        recover(player.m_stateGanmao, GameConfig::StateGanmaoRecovery);
    }
    if (player.m_stateGanmao > GameConfig::StateGanmaoEnable) data.setStatus(ganmao, true);
    if (isSevere(data, ganmao)) player.m_stateFever += 1;
}

void updateSleepiness(GameData& data) {
    data.playerData.m_stateSleepy += 1;
    cap(data, sleepy);
    // Compared after the cap, so the level rests exactly at the maximum while the player stays
    // awake, and one hit point goes every ten minutes.
    bool isExhausted = data.playerData.m_stateSleepy >= maxOf(data, sleepy);
    if (isExhausted && countMinute(data, sleepy, MinutesPerDrainedHp)) drainHp(data, 1, sleepy);
    switchOnAtThreshold(data, sleepy);
}

float infectionChance(enumSeason season) {
    return season == enumSeason::summer ? 0.4f : season == enumSeason::winter ? 0.25f : 0.3f;
}

// Reaching the threshold leads to a single roll. In summer it infects with a chance of 0.4;
// otherwise the level falls back to 0 and must build up again before the next roll.
void updateInfection(GameData& data) {
    PlayerData& player = data.playerData;
    cap(data, Infected);
    if (player.m_stateInfected >= GameConfig::StateInfectedEnable && !data.getStatus(Infected)) {
        if (Random::value() < infectionChance(player.m_season)) {
            data.setStatus(Infected, true);
            // Starts the count afresh, so the first hit point is lost ten minutes into this
            // infection, whatever an earlier one left behind.
            minuteCounter(data, Infected) = 0;
        } else {
            player.m_stateInfected = 0;
        }
    }
    if (!data.getStatus(Infected)) return;
    if (countMinute(data, Infected, MinutesPerDrainedHp)) drainHp(data, 1, Infected);
    player.m_stateDisease += 1;
}

void updateDisease(GameData& data) {
    capAndSwitchOn(data, disease);
    // The equality holds only because the cap has just cut the level to exactly this maximum.
    // Without the cap, a level that jumped past it would never kill.
    if (data.playerData.m_stateDisease == GameConfig::StateDiseaseMax) {
        data.die();
    } else if (data.getStatus(disease)) {
        drainHp(data, 1, disease);
    }
}

}  // namespace

// Each update calls this before it changes its levels, so a status whose level ran out in one
// minute goes off in the next.
void rules::switchOffSpent(GameData& data, std::initializer_list<StatusType> types) {
    for (StatusType type : types) {
        if (data.getStatus(type) && levelOf(data, type) <= 0) data.setStatus(type, false);
    }
}

const Condition* rules::findCondition(StatusType type) {
    auto found = std::ranges::find(Conditions, type, &Condition::type);
    return found == std::end(Conditions) ? nullptr : found;
}

bool GameData::getStatus(StatusType t) const {
    // A negative type becomes a huge index and fails the range test, so it answers false.
    auto index = static_cast<std::size_t>(t);
    return index < playerData.m_status.size() && playerData.m_status[index];
}

std::string GameData::statusName(StatusType t) {
    return GameConfig::getStr(format("s_statusname_{0}", static_cast<int>(t)));
}

std::vector<std::string> GameData::statusNamesInEffect(std::span<const StatusType> among) const {
    std::vector<std::string> names;
    for (StatusType status : among) {
        if (getStatus(status)) names.push_back(statusName(status));
    }
    return names;
}

// Does nothing if the status already has that value, so the message and the added depression come
// once per switch and not every minute.
void GameData::setStatus(StatusType t, bool v) {
    auto index = static_cast<std::size_t>(t);
    if (index >= playerData.m_status.size() || playerData.m_status[index] == v) return;
    playerData.m_status[index] = v;
    announce(GameMessage::EventStatusChanged, t, v);
    // Each new ailment depresses the player. Depression itself is left out, or its own start would
    // raise its level further.
    if (v && t != depressed) {
        playerData.m_stateDepressed += GameConfig::StateDepressedInc;
        cap(*this, depressed);
    }
}

// Gives the level and, through `enableval`, the threshold as shares of the maximum: level 30,
// threshold 50 and maximum 200 give 0.15 and 0.25. A type without a row, or with a maximum of 0,
// gives 0 and 1, which avoids a division by zero.
float GameData::getStatusNormalize(StatusType st, float& enableval) const {
    const Condition* condition = findCondition(st);
    float max = condition ? maxOf(*this, st) : 0;
    if (max == 0) {
        enableval = 1;
        return 0;
    }
    enableval = condition->enable / max;
    return playerData.*condition->level / max;
}

// Each cause counts as 1, so heatstroke and diarrhea in summer give 0.6 and cut the base interval
// for thirst to 40 percent. It is called after both the diarrhea and the heat update, as either
// can change a cause.
void GameData::recaleThirstySpeed() {
    int causes = getStatus(Heatstroke) + getStatus(diarrhea) + (playerData.m_season == enumSeason::summer);
    m_thirstySpeedEx = SpeedUpPerCause * static_cast<float>(causes);
    m_hungerSpeedEx = getStatus(diarrhea) ? SpeedUpPerCause : 0;
}

void GameData::updateStatusWeight() {
    switchOffSpent(*this, {injured});
    float& level = playerData.m_stateInjured;
    if (int excess = safeSub(itemsWeight(), attrib.weight); excess > 0) {
        // Grows with the overload: 2500 grams over the limit add 2.5 times StateInjuredInc per
        // minute.
        level += GameConfig::StateInjuredInc * static_cast<float>(excess) / GramsPerKilogram;
    } else {
        recover(level, GameConfig::StateInjuredRecovery);
    }
    level = std::max(0.0f, level);
    capAndSwitchOn(*this, injured);
}

void GameData::updateStatusWaterAndCold() {
    switchOffSpent(*this, {water, cold, ganmao});
    updateWetness(*this);
    updateChill(*this);
    updateCommonCold(*this);
}

void GameData::updateStatusDiarrhea() {
    switchOffSpent(*this, {diarrhea});
    float& level = playerData.m_stateDiarrhea;
    // One point wears off every six minutes.
    if (level > 0 && countMinute(*this, diarrhea, MinutesPerDiarrheaPoint)) level -= 1;
    cap(*this, diarrhea);
    if (isSevere(*this, diarrhea)) playerData.m_stateFever += 1;
    switchOnAtThreshold(*this, diarrhea);
    recaleThirstySpeed();
}

void GameData::updateStatusHot() {
    switchOffSpent(*this, {hot, Heatstroke});
    // The level rises only above 38 degrees, but then by the degrees above 28, warm clothing
    // included: 40 degrees with m_keepWarm 0 counts as 12.
    float heat = getTemperture() - HeatCountsFrom + m_keepWarm;
    if (getTemperture() > HotAbove && heat > 0) {
        playerData.m_stateHot += heat * GameConfig::StateHotInc;
    } else {
        recover(playerData.m_stateHot, GameConfig::StateHotRecovery);
    }
    capAndSwitchOn(*this, hot);

    if (isSevere(*this, hot)) playerData.m_stateHeatstroke += GameConfig::StateHeatstrokeInc;
    cap(*this, Heatstroke);
    // Heatstroke eases only once the heat status is off, which takes a heat level that has run
    // down to 0.
    if (!getStatus(hot)) recover(playerData.m_stateHeatstroke, GameConfig::StateHeatstrokeRecovery);
    if (isSevere(*this, Heatstroke)) playerData.m_stateFever += GameConfig::StateFeverInc;
    switchOnAtThreshold(*this, Heatstroke);
    recaleThirstySpeed();
}

void GameData::updateStatusSleepyAndDisease() {
    switchOffSpent(*this, {sleepy, Infected, disease, drunk, depressed});
    updateSleepiness(*this);
    // Comes before updateDisease, so the point that an infection adds counts in the same minute.
    updateInfection(*this);
    updateDisease(*this);

    capAndSwitchOn(*this, drunk);
    float& drunkenness = playerData.m_stateDrunk;
    // Subtracts only if enough is left, so the level cannot go below 0.
    if (drunkenness >= GameConfig::StateDrunkRecovery) drunkenness -= GameConfig::StateDrunkRecovery;

    // Depression follows its threshold both ways, so it also goes off as soon as the level drops
    // below it.
    setStatus(depressed, playerData.m_stateDepressed >= GameConfig::StateDepressedEnable);
}

void GameData::updateStatusFever() {
    switchOffSpent(*this, {fever});
    float& level = playerData.m_stateFever;
    bool isFed = getStatus(ganmao) || getStatus(Heatstroke) || getStatus(diarrhea);
    // Fever falls only while none of the three conditions that feed it is in effect.
    if (level > 0 && !isFed) level -= GameConfig::StateFeverRecovery;
    if (level >= GameConfig::StateFeverMax) playerData.m_stateDisease += 1;
    switchOnAtThreshold(*this, fever);
}

}  // namespace game
