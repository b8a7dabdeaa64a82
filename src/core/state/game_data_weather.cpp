/*
 * Derives weather, temperature and tides from the game clock. A weather update finds the climate
 * of the map or month, draws a base temperature, rolls new weather when the old has run out or a
 * reset is asked for, and then adds that weather's offset. Tides have no stored schedule: number
 * and minutes are computed from the time and the interval in days.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// A sleeper wakes this many minutes before a tide.
constexpr int TideWarningMinutes = 90;

struct Tide {
    int number;   ///< 0 when none is under way
    int minutes;  ///< to its end, or to the start of the next
};

int daysBetweenTides(const GameData& data) { return toInt(data.getGameOptionValue(GameOptionType::tideInterval)); }

/// Time runs in cycles of `interval` days. Each but the first has a tide on its first day, an hour longer than
/// the one before.
Tide tideAt(int time, int interval) {
    using Minutes = std::int64_t;
    int day = time / MinutesPerDay;
    int cycle = safeDiv(day, interval);
    // The 64-bit type keeps a long interval from overflowing here; results are clamped to int only
    // on return.
    Minutes cycleLength = Minutes{interval} * MinutesPerDay;
    Minutes begin = cycleLength * cycle + Minutes{GameConfig::tideStart} * MinutesPerHour;
    // Cycle 1 lasts `tideTimeDuration` hours, cycle 2 one hour more, and so on.
    Minutes end = begin + (Minutes{cycle} + GameConfig::tideTimeDuration - 1) * MinutesPerHour;

    // Tested before the day within the cycle, because a tide that runs past midnight is still
    // under way on the cycle's second day.
    if (cycle >= 1 && time >= begin && time < end) return {cycle, clampToInt(end - time)};
    // Day 0 has no tide, so it counts down to the next cycle. With an interval of 7, day 15 falls
    // in cycle 2; once that tide is over, the countdown runs to the one on day 21.
    bool isPast = day == 0 || time >= end || safeMod(day, interval) >= 1;
    return {0, clampToInt(begin + (isPast ? cycleLength : 0) - time)};
}

bool isRainy(enumWeatherType weather) {
    return weather == enumWeatherType::lightrain || weather == enumWeatherType::heavyrain;
}

bool isSnowy(enumWeatherType weather) {
    return weather == enumWeatherType::lightsnow || weather == enumWeatherType::heavysnow;
}

const TimeSetInfo* climateOf(int mapid, int month) {
    const MapInfo* map = GameConfig::GetMapInfo(mapid);
    // A map without a climate of its own, or whose climate row is missing, falls back to the
    // month's row. The result can still be null.
    const TimeSetInfo* own = map && map->weather > 0 ? GameConfig::getTimeSetInfo(map->weather) : nullptr;
    return own ? own : GameConfig::getMonthInfo(month);
}

void rollWeather(GameData& data, const TimeSetInfo& climate) {
    PlayerData& player = data.playerData;
    player.m_weather = enumWeatherType::sunny;
    player.m_weatherEndTime = 0;
    // The loop does not stop at a hit, so when two entries hit, the later one stays. When none
    // does, sunny remains with an end time of 0, which makes the next update roll again.
    for (const WeatherInfo& weather : climate.weathers) {
        float chance = weather.probability;
        if (isRainy(weather.type)) chance *= data.getGameOptionValue(GameOptionType::rain);
        if (isSnowy(weather.type)) chance *= data.getGameOptionValue(GameOptionType::snow);
        if (chance > Random::value()) {
            player.m_weather = weather.type;
            player.m_weatherEndTime = safeAdd(player.gameTime, Random::range(weather.duration / 2, weather.duration));
        }
    }
}

/// 0 outside the list.
float offsetAt(std::span<const float> offsets, int index) {
    return index >= 0 && index < std::ssize(offsets) ? offsets[index] : 0;
}

}  // namespace

void GameData::updateWeather(bool reset) {
    int monthday = 0;
    playerData.m_month = GameConfig::getDate(calendarDay(*this), monthday);
    if (const TimeSetInfo* climate = climateOf(playerData.map, playerData.m_month)) {
        // The calendar month served as the lookup key; the climate's own month replaces it, so a
        // map's climate also decides the season.
        playerData.m_month = climate->month;
        playerData.m_season = GameConfig::getSeason(climate->month);
        // Assigned afresh at each update, so the offsets added to it do not pile up.
        playerData.m_temperture = Random::range(climate->temperaturelow, climate->temperaturehigh) +
                                  offsetAt(climate->temps, getGameTimeHour());
        if (reset || playerData.m_weatherEndTime < playerData.gameTime) rollWeather(*this, *climate);
        // Must follow the roll, so that the offset belongs to the weather now in force.
        playerData.m_temperture += offsetAt(TimeSetInfo::WeatherTemperatures, static_cast<int>(getWeather()));
        recaleThirstySpeed();
    }
    announce(GameMessage::EventWeatherChanged);
}

bool GameData::isRain() const { return isRainy(getWeather()); }

bool GameData::isDagerousTime() const {
    int now = getGameTimeMin();
    int begin = GameConfig::DangerousTimeBegin;
    int end = safeAdd(begin, GameConfig::DangerousTimeMinutes) % MinutesPerDay;
    // Both ends are exclusive. Beginning at minute 1320 and lasting 600 gives an end of 480, past
    // midnight, so either side of the gap counts: after 1320 or before 480.
    return end > begin ? now > begin && now < end : now > begin || now < end;
}

bool rules::hasTides(const GameData& data) { return daysBetweenTides(data) > 0; }

void GameData::updateTide() {
    Tide tide = tideAt(getGameTime(), daysBetweenTides(*this));
    tideNum = tide.number;
    tideTime = tide.minutes;
}

bool GameData::checkTide(int v) const {
    if (!hasTides(*this)) return false;
    Tide tide = tideAt(timeInHours(*this, v), daysBetweenTides(*this));
    return tide.number > 0 || tide.minutes <= TideWarningMinutes;
}

}  // namespace game
