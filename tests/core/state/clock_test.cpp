/*
 * Checks what passing time does: the clock, hunger and thirst, the daily reports, the weather, the
 * tides and sleep. Most tests set player.gameTime directly, in minutes since the start of day 0,
 * and then either let minutes pass or call the update for one subject. Time counted by the clock
 * and time skipped by sleeping must agree on hours and days, so several tests compare the two
 * paths at their borders.
 */
#include "core/host.h"
#include "core/state/rules_test.h"
#include "engine/base/preferences.h"

namespace test::small {
namespace {

using GameClock = RulesTest;
using Weather = RulesTest;
using Tides = RulesTest;
using Sleep = RulesTest;

// Installs itself as the host for its own lifetime and keeps the reports in the order of the
// calls. The destructor has to uninstall it, or later reports would go to a destroyed object.
struct ReportingHost : Host {
    ReportingHost() { install(this); }
    ~ReportingHost() override { install(nullptr); }
    void reportLevelFinished(const std::string& level) override { reports.push_back("finished " + level); }
    void reportLevelStarted(const std::string& level) override { reports.push_back("started " + level); }
    void reportGameEntered(int slot, int day) override { reports.push_back(format("slot {0} day {1}", slot, day)); }

    std::vector<std::string> reports;
};

TEST_F(GameClock, ALongFrameIsWorkedOffOneMinuteAtATime) {
    // A second is one game minute, but a call works off one at most. The other 2.5 wait for the
    // next calls, which give 602 and 603 and then lack a full minute.
    data.update(3.5f);
    EXPECT_EQ(data.getGameTime(), 601);
    for (int expected : {602, 603, 603}) {
        data.update(0.01f);
        EXPECT_EQ(data.getGameTime(), expected);
    }
}

TEST_F(GameClock, StandsStillWhenPausedAsleepOrDeadButStillWeighsTheBag) {
    data.mPause = true;
    give(Wood, 2);
    passMinutes(10);
    // Weighing goes on during a pause, so moving items about while paused still shows the right
    // load.
    EXPECT_EQ(data.itemsWeight(), 2000);
    data.mPause = false;
    data.sleep(1);
    passMinutes(10);
    data.sleep(0);
    data.die();
    passMinutes(10);
    EXPECT_EQ(data.getGameTime(), 600);
    EXPECT_EQ(player.hunger, 100);
}

TEST_F(GameClock, HungerAndThirstFollowTheirOwnFormulas) {
    const struct {
        int choice, points, hungerLost, thirstLost;
    } cases[] = {{Normal, 0, 10, 10}, {Double, 0, 20, 20}, {Off, 0, 0, 0}, {Normal, 9, 7, 4}};
    for (auto [choice, points, hungerLost, thirstLost] : cases) {
        player.hunger = player.thirsty = 100;
        // Zeroed timers give each case the same start, whatever the case before left in them.
        data.m_hungerTime = data.m_thirstyTime = 0;
        data.setGameOption(GameOptionType::hunger, choice);
        data.setGameOption(GameOptionType::thirsty, choice);
        skill(SkillType::hungespeed) = skill(SkillType::thirstyspeed) = points;
        passMinutes(60);
        EXPECT_EQ(100 - player.hunger, hungerLost) << choice << " " << points;
        EXPECT_EQ(100 - player.thirsty, thirstLost) << choice << " " << points;
    }
}

TEST_F(GameClock, MidnightRunsTheMinuteTheHourAndTheDay) {
    ReportingHost host;
    data.curRecordIndex = 4;
    player.gameTime = 30 * MinutesPerDay - 1;
    EventLog log{M::EventGameTime, M::EventDangerousTime, M::EventWeatherChanged, M::EventOnHour, M::EventMapMsg};
    passMinutes(1);
    // The clock was set straight to 23:59, well inside the dangerous hours, so their event arrives
    // only with this first minute.
    EXPECT_EQ(log.take(), (Events{{8000}, {10053, 1}, {10033}, {40006}, {20008, -1}}));
    EXPECT_THAT(host.reports, testing::ElementsAre("finished day29", "started day30", "slot 4 day 30"));
    EXPECT_EQ(data.exp(), 1);
    EXPECT_EQ(Preferences::getInt("showCommentDialog"), 1);
}

TEST_F(GameClock, TellsTheDateAndTheTimeAhead) {
    data.setGameOption(GameOptionType::season, 2);
    player.gameTime = 30 * MinutesPerDay + 22 * 60 + 59;
    int monthday = 0;
    // This season option starts the year on September 1, and day 30 is therefore October 1.
    EXPECT_EQ(data.getDate(), "10-1");
    EXPECT_EQ(data.getDate(monthday), 10);
    EXPECT_EQ(monthday, 1);
    EXPECT_EQ(data.getGameTimeStrHalfHourTM(), "22:30");
    // Three hours after 22:59 is 01:59 on the following day, so the day must move from 30 to 31 as
    // well.
    EXPECT_EQ(data.getClockSetStr(3), "01:59");
    EXPECT_EQ(data.getClockSetDay(3), "31");
}

TEST_F(GameClock, OptionsOutsideTheTableReadAsZero) {
    for (int choice : {7, -1}) {
        data.setGameOption(GameOptionType::rain, choice);
        EXPECT_EQ(data.getGameOption(GameOptionType::rain), 0);
        EXPECT_EQ(data.getGameOptionValue(GameOptionType::rain), 0);
    }
    // An unknown option must be ignored when set, just as an unknown one reads as zero below.
    data.setGameOption(static_cast<GameOptionType>(-3), 1);
    EXPECT_EQ(data.getGameOptionValue(static_cast<GameOptionType>(99)), 0);
}

TEST_F(GameClock, TheViewHeightReportsOnlyAChange) {
    EventLog log{M::EventViewHighChange};
    for (int height : {0, 1, 1}) data.setViewHigh(height);
    // The height starts at 0, so of the three calls only the first 1 is a change.
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(Preferences::getInt("viewHigh"), 1);
}

TEST_F(Weather, AMapsOwnClimateSetsTheSeasonAndTheLastWeatherRolledWins) {
    EXPECT_EQ(player.m_season, enumSeason::spring);
    player.map = Glacier;
    data.updateWeather(true);
    EXPECT_EQ(player.m_season, enumSeason::winter);
    EXPECT_EQ(data.getWeather(), enumWeatherType::lightsnow);
    EXPECT_EQ(data.getTemperture(), -11);
    // Started at minute 600, the weather lasts at least two hours and less than four.
    EXPECT_THAT(player.m_weatherEndTime, testing::AllOf(testing::Ge(720), testing::Lt(840)));

    data.setGameOption(GameOptionType::snow, Off);
    player.gameTime = player.m_weatherEndTime;
    data.updateWeather(false);
    // The end minute still belongs to the old weather. The next roll comes one minute later and,
    // with snow switched off, brings rain.
    EXPECT_EQ(data.getWeather(), enumWeatherType::lightsnow);
    ++player.gameTime;
    data.updateWeather(false);
    EXPECT_TRUE(data.isRain());
}

TEST_F(Weather, TheDangerousHoursExcludeBothEnds) {
    // 1080 is 18:00 and 360 is 06:00; both count as harmless, the minutes just inside them do not.
    for (auto [minute, dangerous] : {std::pair{1080, false}, {1081, true}, {359, true}, {360, false}}) {
        player.gameTime = MinutesPerDay + minute;
        EXPECT_EQ(data.isDagerousTime(), dangerous) << minute;
    }
}

TEST_F(Tides, ComeEveryFewDaysAndGrowLonger) {
    data.setGameOption(GameOptionType::tideInterval, TideEveryThirdDay);
    const struct {
        int day, minute, number, minutesLeft;
        // Tides begin at 08:00 on every third day. The first lasts 300 minutes and the second 360.
        // Between tides minutesLeft counts to the next start: from day 0, minute 600, it is 3 *
        // 1440 + 480 - 600 = 4200. Sleep is refused as soon as less than an hour is left.
        bool canSleep;
    } cases[] = {{0, 600, 0, 4200, true}, {3, 420, 0, 60, true},   {3, 421, 0, 59, false}, {3, 480, 1, 300, false},
                 {3, 779, 1, 1, false},   {3, 780, 0, 4020, true}, {4, 0, 0, 3360, true},  {6, 480, 2, 360, false}};
    for (auto [day, minute, number, minutesLeft, canSleep] : cases) {
        SCOPED_TRACE(format("day {0} minute {1}", day, minute));
        player.gameTime = day * MinutesPerDay + minute;
        data.updateTide();
        EXPECT_EQ(data.tideNum, number);
        EXPECT_EQ(data.tideTime, minutesLeft);
        EXPECT_EQ(data.canSleep(), canSleep);
    }
}

TEST_F(Tides, AreKnownBeforeTheFirstMinuteOfANewOrALoadedGame) {
    data.setGameOption(GameOptionType::tideInterval, TideEveryThirdDay);
    data.loadNew();
    // No minute has passed yet, so the answer depends on loadNew() having worked out the tide
    // itself; load() has to do the same below.
    EXPECT_TRUE(data.canSleep());

    player.gameTime = 3 * MinutesPerDay + 480;
    ASSERT_TRUE(data.save({1, 1, 1}));
    ASSERT_TRUE(data.load(data.curRecordIndex));
    EXPECT_EQ(data.tideNum, 1);
}

TEST_F(Tides, AnIntervalOfZeroMeansNoneAndLetsThePlayerSleep) {
    player.gameTime = 5 * MinutesPerDay + 500;
    // The interval keeps its default here, and 08:20 is a time of day at which a tide would
    // otherwise be running.
    data.updateTide();
    EXPECT_EQ(data.tideNum, 0);
    EXPECT_TRUE(data.canSleep());
    EXPECT_FALSE(data.checkTide(1));
}

TEST_F(Sleep, AppliesItsHoursAtOnce) {
    player.hp = 50;
    player.m_stateSleepy = 1000;
    data.setStatus(StatusType::Infected, true);
    ItemPtr apples = give(Apple);
    EventLog log{M::EventGameTime, M::EventOnHour};
    data.sleep(4);
    data.wakeup();
    // Four hour events and no minute event: the skipped hours run as hours, not as 240 single
    // minutes.
    EXPECT_EQ(log.take(), Events(4, {40006}));
    EXPECT_EQ(data.getGameTime(), 840);
    EXPECT_EQ(player.hp, 30);
    // Four hours asleep cost 12, while four hours awake would cost 40.
    EXPECT_EQ(player.hunger, 88);
    EXPECT_EQ(player.thirsty, 88);
    EXPECT_EQ(player.m_stateSleepy, 280);
    EXPECT_EQ(apples->durable, 600);

    data.sleep(8);
    data.wakeup();
    // The infection took 20 in four hours, so eight more would take 40 of the remaining 30. Sleep
    // stops short of killing.
    EXPECT_EQ(player.hp, 3);
}

TEST_F(Sleep, ThroughMidnightCountsTheDayOnceWheneverItBegan) {
    // Whole hours from 22:17 lead from 23:17 to 00:17, past midnight itself, yet the day has to
    // count. The hour awake afterwards would reveal a second count.
    for (int bedtime : {22 * 60, 22 * 60 + 17, 23 * 60 + 59}) {
        player.gameTime = bedtime;
        data.setExp(0);
        data.sleep(4);
        data.wakeup();
        passMinutes(60);
        EXPECT_EQ(data.exp(), 1) << bedtime;
    }
}

TEST_F(Sleep, ATideBreaksItOutsideSafeMaps) {
    // Without this a random interruption could end the sleep before the tide does.
    GameConfig::cancelSleepProbability = 0;
    data.setGameOption(GameOptionType::tideInterval, TideEveryThirdDay);
    data.curRecordIndex = 1;
    const int bedtime = player.gameTime = 3 * MinutesPerDay + 210;
    EventLog log{M::EventCancelSleep};
    data.sleep(8);

    player.map = Home;
    for (int hour = 0; hour < 8; ++hour) EXPECT_FALSE(data.updateSleep());
    player.map = Wilds;
    EXPECT_FALSE(data.updateSleep());
    EXPECT_FALSE(data.updateSleep());
    EXPECT_TRUE(data.updateSleep());
    // Only the three calls on Wilds count: 03:30 plus three hours is 06:30, and a fourth would
    // pass 07:00, when sleep is no longer allowed. The eight calls at Home left the clock alone.
    EXPECT_EQ(data.getGameTime(), bedtime + 180);
    EXPECT_EQ(data.m_sleepHour, 0);
    EXPECT_EQ(log.take().size(), 1u);
}

}  // namespace
}  // namespace test::small
