#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// Illness during sleep stops at this much health.
constexpr int LeastHpOnWaking = 3;
/// A sleeper gets hungry and thirsty this many times more slowly.
constexpr float SleepSlowdown = 4;

void sufferIllness(GameData& data, int hours) {
    int perHour = safeAdd(data.getStatus(StatusType::Infected) ? GameConfig::SleepDecHP_infected : 0,
                          data.getStatus(StatusType::disease) ? GameConfig::SleepDecHP_disease : 0);
    data.decHp(std::min(safeSub(data.playerData.hp, LeastHpOnWaking), safeMul(hours, perHour)), false);
}

float recovered(float level, float perMinute, int hours) {
    return std::max(0.0f, level - perMinute * MinutesPerHour * static_cast<float>(hours));
}

void rest(PlayerData& player, int hours) {
    auto recover = [hours](float& level, float perMinute) { level = recovered(level, perMinute, hours); };
    recover(player.m_stateCold, GameConfig::StateColdRecovery);
    recover(player.m_stateHot, GameConfig::StateHotRecovery);
    recover(player.m_stateWater, GameConfig::StateWaterRecovery);
    recover(player.m_stateInjured, GameConfig::StateInjuredRecovery);
    recover(player.m_stateSleepy, GameConfig::StateSleepyRecovery);
    recover(player.m_stateDrunk, GameConfig::StateDrunkRecovery);
}

/// What was slept off ends as he wakes, not at the next minute's step, so that the screen does not show it meanwhile.
void endSleptOff(GameData& data) {
    using enum StatusType;
    switchOffSpent(data, {cold, hot, water, injured, sleepy, drunk});
}

int pointsLostAsleep(int hours, float minutesPerPoint) {
    return toInt(static_cast<float>(hours) * MinutesPerHour / (minutesPerPoint * SleepSlowdown));
}

}  // namespace

int GameData::hungerAfterSleep(int hours) const {
    return std::max(0, safeSub(playerData.hunger, pointsLostAsleep(hours, GameConfig::HungerSpeed)));
}

int GameData::thirstyAfterSleep(int hours) const {
    return std::max(0, safeSub(playerData.thirsty, pointsLostAsleep(hours, GameConfig::ThirstySpeed)));
}

bool GameData::sleepyAfterSleep(int hours) const {
    return getStatus(StatusType::sleepy) &&
           recovered(playerData.m_stateSleepy, GameConfig::StateSleepyRecovery, hours) > 0;
}

bool GameData::canSleep() const { return !hasTides(*this) || (tideNum <= 0 && tideTime >= MinutesPerHour); }

void GameData::sleep(int v) { m_sleepHour = m_sleepTmp = v; }

bool GameData::updateSleep() {
    if (curRecordIndex <= TrainingSlot || mapCanBuild()) return false;
    if (m_sleepHour <= 0) return true;
    if (m_sleepTmp > 0) --m_sleepTmp;

    bool isStartled = Random::value() < GameConfig::cancelSleepProbability;
    if (!checkTide(m_sleepHour - m_sleepTmp) && !isStartled) return false;
    announce(GameMessage::EventCancelSleep);
    m_sleepHour -= m_sleepTmp;
    wakeup();
    return true;
}

void GameData::wakeup() {
    int hours = m_sleepHour;
    if (hours <= 0) return;
    sufferIllness(*this, hours);
    rest(playerData, hours);
    endSleptOff(*this);
    decThirsty(pointsLostAsleep(hours, GameConfig::ThirstySpeed), false);
    decHunger(pointsLostAsleep(hours, GameConfig::HungerSpeed), false);
    decBagItemDurable(hours);
    for (int hour = 1; hour <= hours; ++hour) {
        playerData.gameTime = timeInHours(*this, 1);
        // He is awake for the hour that he wakes in: what its step says is said to him.
        if (hour == hours) m_sleepHour = 0;
        updateTide();
        onGameTimeHour();
    }
    // A dawn or a dusk slept through is not announced once he is up, hours after it.
    playerData.dagerousTimeTip = isDagerousTime();
}

}  // namespace game
