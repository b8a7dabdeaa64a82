/*
 * Checks how the player's body changes over time: hunger, thirst, health, illness, injury,
 * experience and stamina. Tests set the player's fields, then either pass whole minutes or call a
 * single status update to see it alone. Results are read from the fields and from logged events,
 * whose order and number matter as much as their values.
 */
#include "core/save/death_record.h"
#include "core/state/rules_test.h"

namespace test::small {
namespace {

using Vitals = RulesTest;
using Conditions = RulesTest;
using Skills = RulesTest;
using Stamina = RulesTest;

TEST_F(Vitals, ReportTheChangeAskedForAndStayInRange) {
    EventLog log{M::EventPlayerHungerChanged, M::EventPlayerHPChanged, M::EventPlayerThirstyChanged,
                 M::EventPlayerDeath};
    data.decThirsty(5, true);
    data.addThirsty(10);
    data.decHunger(130, false);
    data.decHp(150, true);
    data.decHp(1, false);
    // A change event carries the new value, the change asked for and the old value. Adding 10 to
    // 95 stops at 100 but still reports 10. Losing health at 0 is reported again, the death is
    // not.
    EXPECT_EQ(log.take(), (Events{{9004, 95, -5, 100, 1},
                                  {9004, 100, 10, 95},
                                  {9001, 0, -130, 100},
                                  {9002, 0, -150, 100, 1},
                                  {10012},
                                  {9002, 0, -1}}));
}

TEST_F(Vitals, StarvingAndThirstCostHealthAtTheirOwnPace) {
    player.hunger = player.thirsty = 0;
    EventLog log{M::EventStatusDecHP};
    passMinutes(30);
    EXPECT_EQ(log.take(), (Events{{10038, -2}}));
    passMinutes(2);
    EXPECT_EQ(log.take(), (Events{{10038, -1}, {10038, -2}}));
    // Three events take hp from 100 to 97 although their second fields add up to -5, so that field
    // is not the health lost.
    EXPECT_EQ(player.hp, 97);
}

TEST_F(Vitals, EveryDeathIsRecordedOnceAndBeforeItIsAnnounced) {
    const std::function<void()> causes[] = {[&] { player.hunger = 0; },
                                            [&] { player.thirsty = 0; },
                                            [&] { player.m_stateSleepy = 2000; },
                                            [&] { player.m_stateDisease = 2000; },
                                            [&] { player.m_stateDepressed = 2500; },
                                            [&] { data.onHurt(5); }};
    int recordedTime = 0;
    // Reads the death record at the moment of the announcement, so a record written later would
    // leave an old time here.
    M::inst().addEventListener(M::EventPlayerDeath, this, [&](int, const EventData&) {
        recordedTime = DeathRecordData::inst().LastRecord.GameTime;
    });
    int day = 0;
    for (const auto& cause : causes) {
        // The reset has to come before cause(), which it would otherwise undo.
        player.clear();
        data.loadNew();
        data.updateWeather(true);
        // Another day in each round, so the record of an earlier death cannot match by accident.
        player.gameTime += ++day * MinutesPerDay;
        // With 1 hp left, the first loss from the cause is fatal.
        player.hp = 1;
        cause();
        passMinutes(60);
        ASSERT_TRUE(data.isDead()) << day;
        // Dying a second time must not count again.
        data.die();
        EXPECT_EQ(player.deathCount, 1) << day;
        // onHurt() kills before passMinutes() begins, so this also needs the clock to stand still
        // for the dead.
        EXPECT_EQ(recordedTime, data.getGameTime()) << day;
    }
}

TEST_F(Conditions, TemperatureAndClothesSetColdAndHeat) {
    const struct {
        // Both states start at 100 and fall to 50 when their cause is absent. At 10 degrees a
        // warmth of 5 still lets cold rise to 130, while 8 is enough to stop it; heat builds at 40
        // but not at 38.
        float temperature, warmth, cold, hot;
    } cases[] = {{10, 5, 130, 50}, {10, 8, 50, 50},  {20, 0, 50, 50},
                 {38, 0, 50, 50},  {40, 0, 50, 220}, {-40, 0, 500, 50}};
    for (auto [temperature, warmth, cold, hot] : cases) {
        player.m_stateCold = player.m_stateHot = 100;
        player.m_temperture = temperature;
        data.m_keepWarm = warmth;
        data.updateStatusWaterAndCold();
        data.updateStatusHot();
        EXPECT_EQ(player.m_stateCold, cold) << temperature;
        EXPECT_EQ(player.m_stateHot, hot) << temperature;
    }
}

TEST_F(Conditions, RainLeadsThroughAColdAndFeverToDisease) {
    player.m_weather = enumWeatherType::heavyrain;
    data.indoor = true;
    data.onGameTimeMin();
    EXPECT_EQ(player.m_stateWater, 0);
    data.indoor = false;

    std::map<StatusType, int> onsets;
    for (int minute = 1; !data.isDead(); ++minute) {
        ASSERT_LT(minute, 5000);
        // Keeps tiredness out of the result, as the run lasts for days.
        player.m_stateSleepy = 0;
        data.onGameTimeMin();
        for (StatusType type : {StatusType::water, StatusType::ganmao, StatusType::fever, StatusType::disease}) {
            // emplace() keeps the first minute of each status and ignores later ones.
            if (data.getStatus(type)) onsets.emplace(type, minute);
        }
    }
    // The map is sorted by StatusType, so the pairs must stand in the order of the enum.
    EXPECT_THAT(onsets, testing::ElementsAre(std::pair{StatusType::water, 5}, std::pair{StatusType::ganmao, 310},
                                             std::pair{StatusType::fever, 858}, std::pair{StatusType::disease, 2358}));
    EXPECT_GE(player.m_stateDepressed, 400);
}

TEST_F(Conditions, AnOverloadInjuresAndTheInjuryLastsUntilItHasHealedFully) {
    give(Wood, 32);
    // The carried weight is not brought up to date by give() or delItem() alone.
    data.recaleWeight();
    EventLog log{M::EventStatusChanged};
    // Each minute adds 0.012: 66 make 0.792, below the threshold of 0.8, and 67 make 0.804.
    passMinutes(66);
    EXPECT_EQ(log.take(), Events{});
    passMinutes(1);
    EXPECT_EQ(log.take(), (Events{{10032, 3, 1}}));

    float threshold = 0;
    EXPECT_FLOAT_EQ(data.getStatusNormalize(StatusType::injured, threshold), 0.804f);
    EXPECT_FLOAT_EQ(threshold, 0.8f);
    data.delItem(Wood, 32, false);
    data.recaleWeight();
    // The injury does not end on falling below 0.8 again, but only when it has healed, 162 minutes
    // later.
    passMinutes(161);
    EXPECT_EQ(log.take(), Events{});
    passMinutes(1);
    EXPECT_EQ(log.take(), (Events{{10032, 3}}));
}

TEST_F(Conditions, WoundsBecomeInfectedByChanceOrAreForgotten) {
    int infections = 0;
    for (int i = 0; i < 1000; ++i) {
        // Clears the outcome of the previous try, so that the 1000 tries are independent.
        player.m_status = {};
        player.m_stateSleepy = player.m_stateDisease = 0;
        player.m_stateInfected = 100;
        data.updateStatusSleepyAndDisease();
        bool infected = data.getStatus(StatusType::Infected);
        infections += infected;
        ASSERT_EQ(player.m_stateInfected, infected ? 100 : 0);
        ASSERT_EQ(player.m_stateDisease, infected ? 1 : 0);
    }
    // A chance of 0.3 has a standard deviation of about 14.5 over 1000 tries, so 45 allows roughly
    // three.
    EXPECT_NEAR(infections, 300, 45);
}

TEST_F(Conditions, DiarrheaHastensHungerAndThirstAndFadesSlowly) {
    player.m_stateDiarrhea = 360;
    for (int minute = 0; minute < 12; ++minute) data.updateStatusDiarrhea();
    // Diarrhea fades by one in six minutes, while fever gains one every minute.
    EXPECT_EQ(player.m_stateDiarrhea, 358);
    EXPECT_EQ(player.m_stateFever, 12);
    EXPECT_EQ(player.m_stateDepressed, 100);
    EXPECT_FLOAT_EQ(data.m_hungerSpeedEx, 0.2f);
    EXPECT_FLOAT_EQ(data.m_thirstySpeedEx, 0.2f);
}

TEST_F(Skills, ExperiencePaysForPoints) {
    EventLog log{M::EventSkillPoint};
    data.incExp(9999);
    EXPECT_EQ(log.take(), Events{});
    data.setGameOption(GameOptionType::skill, Double);
    // Counts double: 9999 + 16000 = 25999 buys two points at 10000 each and leaves 5999.
    data.incExp(8000);
    EXPECT_EQ(log.take(), (Events{{10047, 2}}));

    // Three points are more than the two at hand, and count is no skill. Both calls must spend
    // nothing, or the third would fail.
    data.incSkillPoints(SkillType::healthy, 3);
    data.incSkillPoints(SkillType::count, 1);
    data.incSkillPoints(SkillType::healthy, 2);
    data.recalculationAttr();
    EXPECT_EQ(data.exp(), 5999);
    EXPECT_EQ(data.getMaxHP(), 120);

    // With a price of 0 nothing is converted, and the sum stops at INT_MAX instead of overflowing.
    GameConfig::exp2skillpoint = 0;
    data.incExp(INT_MAX);
    EXPECT_EQ(data.exp(), INT_MAX);
}

TEST_F(Stamina, RunsOutRestsAndAllowsRunningAgain) {
    player.hunger = 0;
    data.moving(2, false);
    EXPECT_EQ(player.strength, 278);
    data.moving(10, true);
    EXPECT_FALSE(data.isRun());

    passMinutes(2);
    EXPECT_EQ(player.strength, 20);
    // At 20 the player is still too tired to run; after one more minute of rest running is
    // allowed.
    data.moving(0.1f, false);
    EXPECT_FALSE(data.isRun());
    passMinutes(1);
    data.moving(0.1f, false);
    EXPECT_TRUE(data.isRun());
    passMinutes(1);
    EXPECT_EQ(player.strength, 40) << "none returns while running";
}

}  // namespace
}  // namespace test::small
