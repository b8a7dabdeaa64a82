/*
 * Turns frame time into game time and sets off what happens each minute, hour and day. One second
 * of running clock is one game minute. The update raises gameTime, runs the minute's work and, on
 * a full hour, the hour's work, which in turn starts a new day at hour 0. Hunger and thirst run on
 * timers of their own, in seconds, beside the minute count.
 */
#include "core/host.h"
#include "core/script/game_function.h"
#include "core/state/rule_helpers.h"
#include "engine/base/preferences.h"

namespace game {

using namespace rules;

namespace {

/// The day on which the player is first asked for a review.
constexpr int ReviewDay = 30;
constexpr int HalfHour = MinutesPerHour / 2;

// Seconds until one point of hunger is lost; a smaller result means faster hunger. With
// HungerSpeed 100, no skill effect and an option of 1, a m_hungerSpeedEx of 0.2 shortens 100
// seconds to 80.
float secondsPerHungerPoint(const GameData& data) {
    float skill = skillEffect(data, SkillType::hungespeed, GameConfig::SkillAttrib_hungespeed);
    return GameConfig::HungerSpeed * ((1 - data.m_hungerSpeedEx) + skill) /
           data.getGameOptionValue(GameOptionType::hunger);
}

// Here the skill adds seconds, whereas for hunger it adds to the factor. The floor of 1 applies
// before the division, so an option of 2 can still bring the interval down to half a second.
float secondsPerThirstPoint(const GameData& data) {
    float skill = skillEffect(data, SkillType::thirstyspeed, GameConfig::SkillAttrib_thirstyspeed);
    return std::max(1.0f, GameConfig::ThirstySpeed * (1 - data.m_thirstySpeedEx) + skill) /
           data.getGameOptionValue(GameOptionType::thirsty);
}

// Counts the minutes spent at no hunger points and drains health once the count passes the
// maximum: with a maximum of 10, on the 11th minute. Eating stops the count but does not clear it
// here.
void starve(GameData& data) {
    PlayerData& player = data.playerData;
    if (player.hunger > 0 || data.isDead()) return;
    player.hungerExTime = safeAdd(player.hungerExTime, 1);
    if (player.hungerExTime <= GameData::HungerExTimeMax) return;
    player.hungerExTime = 0;
    drainHp(data, GameConfig::HungerDecHP, DrainedByHunger);
}

void dehydrate(GameData& data) {
    PlayerData& player = data.playerData;
    if (player.thirsty > 0) return;
    player.thirstyExTime = safeAdd(player.thirstyExTime, 1);
    if (player.thirstyExTime <= GameData::ThirstyExTimeMax || data.isDead()) return;
    player.thirstyExTime = 0;
    drainHp(data, GameConfig::ThirstyDecHP, DrainedByThirst);
}

// dagerousTimeTip holds the state last announced, so a message goes out only when it changes.
void announceDangerousHours(GameData& data) {
    bool dangerous = data.isDagerousTime();
    if (dangerous == data.playerData.dagerousTimeTip) return;
    announce(GameMessage::EventDangerousTime, dangerous);
    data.playerData.dagerousTimeTip = dangerous;
}

// Keeps its own due time, with 0 for not yet set: a first call at minute 605 makes the bag due at
// 665. A late call still ages it by just one hour.
void ageBagHourly(GameData& data) {
    int inAnHour = timeInHours(data, 1);
    if (data.m_bagUpdateTime == 0) data.m_bagUpdateTime = inAnHour;
    if (data.getGameTime() < data.m_bagUpdateTime) return;
    data.m_bagUpdateTime = inAnHour;
    data.decBagItemDurable(1);
}

}  // namespace

bool GameData::clockRuns() const { return !mPause && m_sleepHour <= 0 && !isDead(); }

void GameData::update(float seconds) {
    if (clockRuns()) {
        m_gameRunTime += seconds;
        m_hungerTime += seconds;
        m_thirstyTime += seconds;
        m_strengthLowTime = std::max(0.0f, m_strengthLowTime - seconds);

        // An option of 0 makes its interval infinite.
        if (m_hungerTime > secondsPerHungerPoint(*this)) {
            // The timer starts again from 0, so time beyond the interval is not carried over.
            m_hungerTime = 0;
            decHunger(1, false);
        }
        if (m_thirstyTime > secondsPerThirstPoint(*this)) {
            m_thirstyTime = 0;
            decThirsty(1, false);
        }
        // At most one minute passes per call, and the remainder is kept: a frame of 2.5 seconds
        // runs one minute now and leaves 1.5 for the next frames.
        if (m_gameRunTime >= 1) {
            m_gameRunTime -= 1;
            playerData.gameTime = safeAdd(playerData.gameTime, 1);
            onGameTimeMin();
            if (playerData.gameTime % MinutesPerHour == 0) onGameTimeHour();
        }
    }
    // Stands outside the clock test, so the weight also follows changes made while the game is
    // paused.
    if (needRecaleWeight) recaleWeight();
}

// The order matters for the conditions: those that feed fever are updated before it. Fever in turn
// feeds disease, which has already had its turn, so that point counts from the next minute.
void GameData::onGameTimeMin() {
    updateTide();
    if (isRain()) playerData.m_lastRainTime = playerData.gameTime;
    announce(GameMessage::EventGameTime);
    starve(*this);
    dehydrate(*this);
    announceDangerousHours(*this);

    updateStatusWeight();
    updateStatusWaterAndCold();
    updateStatusDiarrhea();
    updateStatusHot();
    updateStatusSleepyAndDisease();
    updateStatusFever();

    checkLight();
    updateWeaponLight();
    ageBagHourly(*this);
    updateStrength();
    updateFarm();
    updatePets();
}

void GameData::onGameTimeHour() {
    if (getStatus(StatusType::depressed)) drainHp(*this, 1, StatusType::depressed);
    updateWeather(false);
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONGAMETIME);
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONHOUR);
    announce(GameMessage::EventOnHour);
    updateBuildMapMonGen();
    // A sleeper's hours do not begin on the hour, so midnight is the step that lands in hour 0.
    if (getGameTimeHour() == 0) onDay();
}

void GameData::onDay() {
    int day = getGameTimeDay();
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONDAY);
    incExp(GameConfig::DayExp);
    Host::current().reportLevelFinished(format("day{0}", day - 1));
    Host::current().reportLevelStarted(format("day{0}", day));
    onMapmsg();
    if (day == ReviewDay) Preferences::setInt(GameConfig::showCommentDialog, 1);
    Host::current().reportGameEntered(curRecordIndex, day);
}

std::string GameData::getDate() const { return GameConfig::getDateStr(calendarDay(*this)); }

// Month and day come back counted from 0 and leave here counted from 1, the day through
// `monthday`.
int GameData::getDate(int& monthday) const {
    int month = GameConfig::getDate(calendarDay(*this), monthday);
    ++monthday;
    return month + 1;
}

std::string GameData::getGameTimeStrHalfHourTM() const {
    const int minute = getGameTimeMin();
    // Integer division rounds down to the half hour: minute 887 is 14:47 and shows as 14:30.
    return format("{0:00}:{1:00}", minute / MinutesPerHour, minute % MinutesPerHour / HalfHour * HalfHour);
}

// The clock time `h` hours from now, wrapped at midnight: at 23:30, 8 hours ahead is 07:30.
// getClockSetDay tells which day that falls on.
std::string GameData::getClockSetStr(int h) const {
    const int minute = timeInHours(*this, h) % MinutesPerDay;
    return format("{0:00}:{1:00}", minute / MinutesPerHour, minute % MinutesPerHour);
}

std::string GameData::getClockSetDay(int h) const { return std::to_string(timeInHours(*this, h) / MinutesPerDay); }

}  // namespace game
