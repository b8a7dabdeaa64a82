#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"
#include "ui/hud/status_icon.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/monster_manage.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Woods = 3, Town = 4, WoodsLodgeFire = 3001, WoodsLodgeBed = 3024, LodgeBed = 1031,
              CampCrate = 1028, ClinicBed = 4002, FirstNight = 2020, Stone = 10003, CampBike = 1004;

GameData& data() { return GameData::inst(); }

/// In the rest panel that a bed or fire opened: chooses the longest sleep, taps 睡觉, and waits until he wakes.
void sleepTheLongest(Playtest& game) {
    game.tap("btn_tmmax");
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 20);
}

std::string clockOf(int minutes) {
    return format("{0:00}:{1:00}", minutes % MinutesPerDay / MinutesPerHour, minutes % MinutesPerHour);
}

// The rest panel's clock, its wake-up time and the time of the last save read as the game's own clock does, to
// the minute, and the sleep ends at the time that the panel promised.
TEST(RestClocks, ItsClocksAgreeWithTheSleepThatFollows) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    game.skipToHour(19);
    game.skipMinutes(4);

    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    const int before = data().playerData.saveGameTime;
    game.tap("btn_save");
    game.waitFor("the save", [&] { return data().playerData.saveGameTime != before; });
    game.wait(0.1f);
    const int saved = data().playerData.saveGameTime;
    EXPECT_EQ(textOf("txt_gametime"), format("坚守 {0} 天 {1}", saved / MinutesPerDay, clockOf(saved)));

    // The clock runs on while the panel is open.
    const int opened = data().getGameTime();
    game.waitFor("a minute more", [&] { return data().getGameTime() > opened; });
    EXPECT_EQ(textOf("txt_clock_tm"), clockOf(data().getGameTime()));
    EXPECT_EQ(textOf("txt_clock_set"), clockOf(data().getGameTime() + MinutesPerHour));
    game.tap("btn_tminc");
    game.tap("btn_tminc");
    game.screenshot("rest_clocks");
    const std::string promised = textOf("txt_clock_set");
    EXPECT_EQ(promised, clockOf(data().getGameTime() + 3 * MinutesPerHour));

    data().playerData.m_stateSleepy = 200;
    GameConfig::cancelSleepProbability = 0;
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    EXPECT_EQ(textOf("txt_clock_set"), promised);
    game.waitFor("waking", [&] { return !game.isOpen(UIPanelType::Sleep); });
    EXPECT_EQ(clockOf(data().getGameTime()), promised);
}

// He goes to bed wet and sleepy and sleeps both off: the wet and sleepy marks go as he wakes, and do not wait for
// the clock, which stands still while he looks at his state in the bag.
TEST(Waking, TheConditionsSleptOffLeaveTheScreenAsHeWakes) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    game.skipToHour(19);
    data().playerData.m_stateWater = GameConfig::StateWaterEnable + 2 * GameConfig::StateWaterRecovery;
    data().playerData.m_stateSleepy = GameConfig::StateSleepyEnable + 1;
    game.skipMinutes(1);
    const std::string wet = StatusIcon::nameOf(StatusType::water), sleepy = StatusIcon::nameOf(StatusType::sleepy);
    game.wait(0.2f);
    ASSERT_TRUE(isShown("statusicons/" + wet) && isShown("statusicons/" + sleepy)) << "wet and sleepy at bedtime";

    GameConfig::cancelSleepProbability = 0;
    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    sleepTheLongest(game);
    game.tap("btn_bag");
    game.tap("btn_detail");
    game.waitForPanel(UIPanelType::ActorDetail);
    ASSERT_EQ(data().playerData.m_stateWater, 0);
    ASSERT_EQ(data().playerData.m_stateSleepy, 0);
    game.screenshot("woken_state");
    game.tap(UIManager::inst().findOpen(UIPanelType::ActorDetail)->child("btn_return"));
    game.tap("btn_return");
    game.wait(0.1f);
    EXPECT_FALSE(isShown("statusicons/" + wet)) << "dry after the sleep";
    EXPECT_FALSE(isShown("statusicons/" + sleepy)) << "rested after the sleep";
    game.screenshot("woken");
}

// Health does not come back with sleep, only with food and medicine. The rest panel says so before a hurt sleeper lies
// down, and he wakes as hurt as he was, and the screen says why and what heals; at full health neither says a word
// of it.
TEST(Waking, AHurtSleeperIsToldThatSleepDoesNotHeal) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    GameConfig::cancelSleepProbability = 0;
    for (const int health : {47, data().getMaxHP()}) {
        game.skipToHour(20);
        data().playerData.hp = health;
        data().playerData.m_stateSleepy = 1500;
        game.use(LodgeBed);
        game.waitForPanel(UIPanelType::Save);
        const bool hurt = health < data().getMaxHP();
        EXPECT_EQ(game.shows(tr("s_sleep_leaves_hurt", health, data().getMaxHP())), hurt)
            << health << ": " << textOf("txt_sleepneeds");
        game.screenshot(format("lying_down_with_{0}", health));
        sleepTheLongest(game);
        EXPECT_EQ(data().playerData.hp, health);
        EXPECT_EQ(game.shows("s_wake_stillhurt"), health < data().getMaxHP()) << health;
        game.screenshot(format("woken_with_{0}", health));
        game.wait(5);
    }
}

// Infected and sick, he goes to bed with 14 health and sleeps the longest: the illness takes all but 3 of it while he
// sleeps, and as he wakes the screen says what took it and how much, so that he knows to treat it before he sleeps
// again, and that he has no health left to meet what may be at the door.
TEST(Waking, WhatIllnessTookAsHeSleptIsTold) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    GameConfig::cancelSleepProbability = 0;
    game.skipToHour(20);
    data().setStatus(StatusType::Infected, true);
    data().setStatus(StatusType::disease, true);
    data().playerData.hp = 14;
    data().playerData.m_stateSleepy = 1500;
    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    sleepTheLongest(game);
    game.screenshot("woken_ill");
    EXPECT_EQ(data().playerData.hp, 3);
    EXPECT_TRUE(game.shows(tr("s_wake_illness", "感染、重病", 11)));
    EXPECT_FALSE(game.shows("s_wake_stillhurt"));
}

// He sleeps from before dawn into the afternoon, then from the afternoon into the night. As he wakes, the tide's
// countdown is the one of the hour he wakes at, and nothing is said of the dawn, the dusk or the evening's warning
// that he slept through.
TEST(Waking, WhatTheScreenSaysFitsTheHourHeWakesAt) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    GameConfig::cancelSleepProbability = 0;
    // He wakes at 15:00 and at 02:00, never in a tide: the next one begins at 08:00 of a day that the interval divides.
    const auto countdown = [] {
        const int every = toInt(data().getGameOptionValue(GameOptionType::tideInterval)) * MinutesPerDay;
        const int now = data().getGameTime();
        int begins = std::max(1, now / every) * every + GameConfig::tideStart * MinutesPerHour;
        if (begins <= now) begins += every;
        const int left = begins - now;
        return left > MinutesPerDay ? tr("s_tidebegintime0", begins / MinutesPerDay - now / MinutesPerDay)
                                    : tr("s_tidebegintime1", left / MinutesPerHour + 1);
    };
    const auto saysNothingOfTheHoursSlept = [&](int hour) {
        for (const char* key : {"s_dangerousTimeBegin", "s_dangerousTimeEnd", "s_dagerouscoming"})
            EXPECT_FALSE(game.shows(key)) << key << " on waking at " << hour;
    };
    for (const int bedtime : {3, 14, 14}) {
        game.skipToHour(bedtime);
        data().playerData.hunger = data().attrib.HungerMax;
        data().playerData.thirsty = data().attrib.ThirstyMax;
        data().playerData.m_stateSleepy = 1500;
        game.use(LodgeBed);
        game.waitForPanel(UIPanelType::Save);
        sleepTheLongest(game);
        const int woken = data().getGameTimeHour();
        EXPECT_TRUE(game.shows(countdown()))
            << "on waking at " << woken << ", " << countdown() << " is due, not " << textOf("txt_tideMsg");
        saysNothingOfTheHoursSlept(woken);
        game.wait(2.5f);
        game.screenshot(format("woken_at_{0}", woken));
        EXPECT_TRUE(game.shows(countdown())) << countdown();
        saysNothingOfTheHoursSlept(woken);
    }
}

// He stays up past midnight, looking at the screen: as the date beside it turns, the tide's count of days falls by
// one, and at the tide's own hour, 08:00, it does not fall again.
TEST(TideCountdown, FallsAsTheDateTurns) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.skipToHour(23);
    game.skipMinutes(58);
    const std::string lastDate = textOf("text_day");
    const int days = toInt(data().getGameOptionValue(GameOptionType::tideInterval));
    ASSERT_GT(days, 2);
    EXPECT_TRUE(game.shows(tr("s_tidebegintime0", days))) << textOf("txt_tideMsg");

    game.waitFor("midnight", [&] { return data().getGameTimeMin() == 1; });
    game.wait(1.1f);
    game.screenshot("tide_after_midnight");
    EXPECT_NE(textOf("text_day"), lastDate);
    EXPECT_TRUE(game.shows(tr("s_tidebegintime0", days - 1))) << "after midnight: " << textOf("txt_tideMsg");

    game.skipToHour(GameConfig::tideStart);
    game.wait(2.1f);
    EXPECT_TRUE(game.shows(tr("s_tidebegintime0", days - 1))) << "at the tide's hour: " << textOf("txt_tideMsg");
}

// At the camp's fire, as the newcomer met it: the clock runs on under the rest panel, a minute a second, and the save
// keeps the minute of his tap. He lifts his finger from 睡觉 early and late in a minute, and each time wakes at the
// minute that the panel showed as he lifted it, not one later.
TEST(RestClocks, HeWakesAtTheTimeThePanelShowedAtHisTap) {
    constexpr int CampFire = 1001;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(CampFire);
    GameConfig::cancelSleepProbability = 0;
    for (const float intoTheMinute : {0.1f, 0.5f, 0.99f}) {
        data().playerData.m_stateSleepy = 1500;
        game.use(CampFire);
        game.waitForPanel(UIPanelType::Save);
        // Early in a minute, so that the minute read here is still the clock's when his finger lifts.
        game.waitFor("early in a minute", [&] { return data().m_gameRunTime < 0.5f; });
        const int tapped = data().getGameTime();
        game.tap("btn_save");
        game.wait(3);
        EXPECT_EQ(data().playerData.saveGameTime, tapped);
        EXPECT_EQ(data().getGameTime(), tapped + 3) << "a minute a second under the panel";

        Finger finger(Target("btn_sleep"));
        game.waitFor("the moment he lifts his finger", [&] { return data().m_gameRunTime >= intoTheMinute; });
        const std::string promised = textOf("txt_clock_set");
        finger.lift();
        game.waitForPanel(UIPanelType::Sleep);
        EXPECT_EQ(textOf("txt_clock_set"), promised) << intoTheMinute << " into the minute";
        game.waitFor(
            "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 20);
        EXPECT_EQ(clockOf(data().getGameTime()), promised) << intoTheMinute << " into the minute";
    }
}

/// Opens the panel of that thing, lets a walker strike him under it, and wants the panel gone and his attack taken.
void struckUnderThePanelOf(int thing, UIPanelType panel) {
    constexpr int Walker = 105;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(thing);
    game.use(thing);
    game.waitForPanel(panel);

    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> walker = Monster::create(Walker, game.position() + ahead * 1.5f, lookRotation(-ahead));
    walker->disturb(PlayerControl::mainPlayer);
    const int health = data().playerData.hp;
    game.waitFor(
        "a blow", [&] { return data().playerData.hp < health; }, 20);
    game.wait(0.1f);
    game.screenshot("struck_under_" + std::to_string(thing));
    ASSERT_FALSE(game.isOpen(panel)) << "still open at " << data().playerData.hp << " of " << health;
    game.tap("attackjoy");
    game.waitFor(
        "his blow or shove",
        [&] { return game.player().AnimState() == EPS_ATTACK || game.player().AnimState() == EPS_PUSH; }, 2);
}

// The rest panel and the loot window hold him still, and the game runs on under them: a creature that strikes him
// there closes them, so that he can fight back.
TEST(RestClocks, ABlowClosesThePanelAndHeFightsBack) { struckUnderThePanelOf(LodgeBed, UIPanelType::Save); }

TEST(Looting, ABlowClosesTheLootWindowAndHeFightsBack) { struckUnderThePanelOf(CampCrate, UIPanelType::Pick); }

// A search holds him at the crate without holding him still, and its find opens in a window over the screen: a walker
// that bit him as he searched went on biting under the window the search then opened. The first blow breaks the
// search off, as a step would, so that he can fight back, and nothing opens over the fight.
TEST(Looting, ABlowBreaksOffTheSearchAndNothingOpensOverTheFight) {
    constexpr int Walker = 105;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(CampCrate);
    // At his back as he begins, winding up the bite that lands before the bar is full.
    const Vec3 behind = -game.player().object().forward();
    const Ref<MonsterBase> walker = Monster::create(Walker, game.position() + behind * 0.7f, lookRotation(-behind));
    walker->disturb(PlayerControl::mainPlayer);
    game.wait(0.8f);
    game.use(CampCrate);
    game.waitForPanel(UIPanelType::PickProgress);
    const int health = data().playerData.hp;
    const float began = Time::now();
    game.waitFor(
        "a blow", [&] { return data().playerData.hp < health; }, 20);
    // A box takes a second and a half to search: the bar would still be filling.
    ASSERT_LT(Time::now() - began, 1.3f) << "the search was over before the first blow";
    // The chase's beginning may have broken it off before the blow.
    EXPECT_FALSE(game.isOpen(UIPanelType::PickProgress)) << "the search ran on after a blow";
    game.wait(2);
    EXPECT_FALSE(game.isOpen(UIPanelType::Pick)) << "the find opened over the fight";
    game.tap("attackjoy");
    game.waitFor(
        "his blow or shove",
        [&] { return game.player().AnimState() == EPS_ATTACK || game.player().AnimState() == EPS_PUSH; }, 2);
}

// The motorbike's menu holds him still as well, and wolves went on biting under it to his death.
TEST(BikeMenu, ABlowClosesItAndHeFightsBack) { struckUnderThePanelOf(CampBike, UIPanelType::Motorbike); }

// Nor does a death that no blow brought, of hunger or poison, leave it under the death panel.
TEST(BikeMenu, IsGoneFromUnderTheDeathPanel) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(CampBike);
    game.use(CampBike);
    game.waitForPanel(UIPanelType::Motorbike);
    data().decHp(data().playerData.hp, false);
    game.waitForPanel(UIPanelType::Death);
    EXPECT_FALSE(game.isOpen(UIPanelType::Motorbike));
}

bool sleepIsOffered() { return Target("btn_sleep").get().get<engine::Button>()->isInteractable(); }

// Before any tap the panel says whether sleep can be had, why not and when it can: the button dims while it cannot,
// and the refusal stays beside it after the toasts have gone.
TEST(RestClocks, ThePanelSaysBeforeTheTapWhySleepCannotBeHadAndWhen) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    data().playerData.m_stateSleepy = 0;  // as just after a long sleep
    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    const int awake = data().getGameTime();
    const std::string until = tr("s_notsleepy_until", clockOf(awake + 200));
    EXPECT_EQ(textOf("txt_refusal"), until);
    EXPECT_FALSE(sleepIsOffered());
    game.screenshot("rest_refused");

    game.tap("btn_sleep");
    game.give(Stone);  // its toast comes after the tap
    game.wait(5);
    EXPECT_FALSE(game.isOpen(UIPanelType::Sleep));
    EXPECT_EQ(textOf("txt_refusal"), until) << "it stays after the toasts have gone";

    game.waitFor(
        "the time that it gave", [&] { return sleepIsOffered(); }, 210);
    EXPECT_EQ(data().getGameTime(), awake + 200);
    EXPECT_EQ(textOf("txt_refusal"), "");
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
}

// As a newcomer met them at the outpost's fire on the tide's morning: the rest panel and the countdown on the main
// screen speak of the same tide. Due within the hour, the panel says it is coming and when, not that it is on; under
// way, the panel's time of its end lies within the hours that the countdown gives, and the countdown's hours,
// rounded up, read as an upper bound, not as a stretch still to hold out.
TEST(RestClocks, ThePanelAndTheCountdownAgreeOnTheTide) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    data().playerData.m_stateSleepy = 300;
    data().mPause = true;  // so that no minute's step sets the tides from the clock meanwhile
    const auto readRest = [&](int tide, int minutes) {
        data().tideNum = tide;
        data().tideTime = minutes;
        game.use(LodgeBed);
        game.waitForPanel(UIPanelType::Save);
        game.wait(1.1f);  // the countdown is written once a second
        EXPECT_FALSE(sleepIsOffered());
        return clockOf(data().getGameTime() + minutes);
    };

    const std::string due = readRest(0, 34);
    EXPECT_TRUE(game.shows(tr("s_tidebegintime1", 1))) << textOf("txt_tideMsg");
    EXPECT_EQ(textOf("txt_refusal"), tr("s_notsleepydanger1_at", due)) << "a tide due at " << due;
    game.screenshot("rest_tide_due");
    game.tap("btn_return");

    // Two hours and three minutes left, as the newcomer saw it.
    const std::string ends = readRest(1, 123);
    EXPECT_TRUE(game.shows(tr("s_tideendtime", 3))) << textOf("txt_tideMsg");
    EXPECT_EQ(textOf("txt_refusal"), tr("s_notsleepydanger1_until", ends)) << "a tide to end at " << ends;
    EXPECT_THAT(tr("s_tideendtime", 3), testing::HasSubstr("3小时内")) << "123 minutes are not 3 hours to hold out";
    game.screenshot("rest_tide_on");
}

// A player who wants the days to pass until the tide sleeps as long as he may, stays up until the time that the panel
// gives, and sleeps again.
TEST(RestClocks, DaysCanBeSleptAwayUntilTheTide) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    GameConfig::cancelSleepProbability = 0;
    int sleeps = 0;
    while (data().tideTime > MinutesPerDay) {
        ASSERT_LT(++sleeps, 20) << "still " << data().tideTime << " minutes to the tide";
        data().playerData.hunger = data().attrib.HungerMax;  // he eats and drinks between sleeps
        data().playerData.thirsty = data().attrib.ThirstyMax;
        game.use(LodgeBed);
        game.waitForPanel(UIPanelType::Save);
        if (!sleepIsOffered()) {
            ASSERT_THAT(textOf("txt_refusal"), testing::StartsWith(tr("s_notsleepy"))) << data().getGameTime();
            game.skipMinutes(toInt(200 - data().playerData.m_stateSleepy) + 1);
            ASSERT_TRUE(sleepIsOffered()) << textOf("txt_refusal");
        }
        sleepTheLongest(game);
    }
    EXPECT_THAT(game.shows(tr("s_tidebegintime1", data().tideTime / MinutesPerHour + 1)), true);
}

// Away from the camp a bed gives sleep too, but the sleep may be broken; in the camp it never is. The first night's
// task says so, rather than that the camp is the only place to sleep.
struct Bed {
    int map, bed;
    bool broken;
};
class RestAwayFromTheCamp : public testing::TestWithParam<Bed> {};

TEST_P(RestAwayFromTheCamp, MayBeBrokenAndTheFirstNightSaysSo) {
    const auto [map, bed, broken] = GetParam();
    Playtest game = Playtest::newGame({.map = map});
    game.clearCreatures();
    game.walkTo(bed);
    game.skipToHour(21);
    game.use(bed);
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_tminc");
    game.tap("btn_tminc");
    data().playerData.m_stateSleepy = 1500;
    GameConfig::cancelSleepProbability = 1;
    const int before = data().getGameTime();
    ASSERT_TRUE(isShown("btn_sleep"));
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    game.waitFor("waking", [&] { return !game.isOpen(UIPanelType::Sleep); });
    EXPECT_EQ(game.shows("s_cancelsleep"), broken);
    EXPECT_EQ(data().getGameTime() - before < 3 * MinutesPerHour, broken) << data().getGameTime() - before;

    const std::string words = GameConfig::getTaskInfo(FirstNight)->desc;
    EXPECT_THAT(words, testing::HasSubstr(tr(GameConfig::GetMapInfo(Camp)->name)));
    EXPECT_THAT(words, testing::HasSubstr("惊醒"));
    EXPECT_THAT(tr(GameConfig::GetMapInfo(Camp)->desc), testing::Not(testing::HasSubstr("唯一能安心睡觉")));
}
INSTANTIATE_TEST_SUITE_P(Beds, RestAwayFromTheCamp,
                         testing::Values(Bed{Camp, LodgeBed, false}, Bed{Town, ClinicBed, true}),
                         [](const auto& info) { return info.param.map == Camp ? "InTheCamp" : "InTheTown"; });

// Woken at a bed of the outpost, in the barracks or by the fire in the yard, he finds what woke him coming from out of
// doors some way off, and not standing over him in his room.
TEST(RestAwayFromTheCamp, WhatBreaksItComesFromOutOfDoorsSomeWayOff) {
    constexpr int Outpost = 5, BarracksBed = 5029, YardFire = 5007, Ambush = MonsterManage::SleepAmbushId;
    constexpr float Nearest = 4;
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.travelTo(Outpost);
    for (const int bed : {BarracksBed, YardFire, BarracksBed, YardFire}) {
        for (const Ref<MonsterBase> monster : MonsterBase::MonsterList) {
            if (monster->MonID == Ambush) monster->doDestroy();  // the last that woke him, beaten off
        }
        game.walkTo(bed);
        game.save();
        data().playerData.hp = 100;
        data().playerData.m_stateSleepy = 1500;
        game.use(bed);
        game.waitForPanel(UIPanelType::Save);
        GameConfig::cancelSleepProbability = 1;
        game.tap("btn_sleep");
        game.waitForPanel(UIPanelType::Sleep);
        game.waitFor("waking", [&] { return !game.isOpen(UIPanelType::Sleep); });
        ASSERT_TRUE(game.shows("s_cancelsleep"));

        int came = 0;
        const auto look = [&] {
            for (const Ref<MonsterBase> monster : MonsterBase::MonsterList) {
                if (monster->MonID != Ambush || monster->isDead()) continue;
                ++came;
                const Vec3 at = monster->object().position();
                EXPECT_GE(distanceOnGround(at, game.position()), Nearest) << "at bed " << bed;
                EXPECT_FALSE(Physics::raycast(at + Up, Up, 10, Layers::mask({"roof", "hideRoof"}), Triggers::Ignore))
                    << "indoors at bed " << bed;
            }
        };
        game.waitFor("what woke him", [&] {
            return std::ranges::any_of(MonsterBase::MonsterList,
                                       [](Ref<MonsterBase> m) { return m->MonID == Ambush && !m->isDead(); });
        });
        look();
        EXPECT_GT(came, 0) << "at bed " << bed;
        if (bed == YardFire) game.screenshot("rest_woken_by_the_fire");
    }
}

// A newcomer with a fifth of his water left chose 最多 at the camp's bed and woke with 8 of it: the rest panel says,
// before he taps 睡觉, what the hours chosen leave of his water and food when that is as little as the main screen
// warns of, and he wakes with what it said. A short sleep that leaves enough says nothing of them.
TEST(RestPanel, SaysWhatTheHoursChosenLeaveOfHisWaterAndFood) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(LodgeBed);
    data().playerData.m_stateSleepy = 300;
    data().playerData.thirsty = 30;
    data().playerData.hunger = 60;
    game.use(LodgeBed);
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_tmmin");
    EXPECT_EQ(textOf("txt_sleepneeds"), "") << "an hour's sleep leaves 29 of his water";
    game.tap("btn_tmmax");
    const std::string said = textOf("txt_sleepneeds");
    game.screenshot("rest_leaves_little_water");
    EXPECT_THAT(said, testing::HasSubstr(tr("s_actor_thirsty")));
    EXPECT_THAT(said, testing::Not(testing::HasSubstr(tr("s_actor_hunger")))) << "his food lasts the night";
    EXPECT_TRUE(isShown("txt_sleepneeds"));

    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 20);
    EXPECT_THAT(said, testing::HasSubstr(tr("s_sleep_leaves_part", tr("s_actor_thirsty"), data().playerData.thirsty,
                                            data().attrib.ThirstyMax)));
}

/// Where the letters of a shown text are drawn on the screen: its lines, centred in its rectangle.
Area drawnLetters(const Target& target) {
    Object& object = target.get();
    const Ref<engine::Text> text = object.get<engine::Text>();
    const Area box = engine::Rect::of(object).screenArea();
    const float toScreen = box.size().x / engine::Rect::of(object).size().x;
    float widest = 0;
    for (const engine::TextLine& line : text->lines()) widest = std::max(widest, line.width);
    const Vec2 half = Vec2(widest, text->contentSize().y) * toScreen / 2.f;
    return {box.center() - half, box.center() + half};
}

bool holds(const Area& outer, const Area& inner) {
    constexpr float Pixel = 1;
    return inner.min.x >= outer.min.x - Pixel && inner.min.y >= outer.min.y - Pixel &&
           inner.max.x <= outer.max.x + Pixel && inner.max.y <= outer.max.y + Pixel;
}

bool overlap(const Area& a, const Area& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A newcomer at the outpost's barracks bed, hungry and sleepy, read the rest panel's warning in letters too small to
// read, and still it ran out past both sides of its card. Away from the camp, hurt, with his food and water low and
// more sleepiness than the hours chosen spend, each warning is drawn whole inside the card, in letters no smaller than
// four fifths of their size, clear of each other, of the waking time and of the button below.
TEST(RestPanel, ItsLongestWarningsFitTheirCardInLettersThatCanBeRead) {
    constexpr float Readable = 0.8f;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Woods);
    game.clearCreatures();
    game.walkTo(WoodsLodgeBed);
    data().playerData.m_stateSleepy = 2500;
    game.skipMinutes(1);
    ASSERT_TRUE(data().getStatus(StatusType::sleepy));
    data().playerData.thirsty = 14;
    data().playerData.hunger = 14;
    data().playerData.hp = 40;
    game.use(WoodsLodgeBed);
    game.waitForPanel(UIPanelType::Save);
    for (const char* hours : {"btn_tmmin", "btn_tmmax"}) {
        game.tap(hours);
        const Area card = engine::Rect::of(Target("sleeping").get()).screenArea();
        std::vector<Area> taken = {engine::Rect::of(Target("btn_sleep").get()).screenArea(),
                                   engine::Rect::of(Target("until").get()).screenArea()};
        for (const char* warning : {"txt_sleepneeds", "txt_sleeprisk"}) {
            const std::string where = fmt::format("{} after {}", warning, hours);
            ASSERT_TRUE(isShown(warning)) << where;
            const Ref<engine::Text> text = Target(warning).get().get<engine::Text>();
            const Area drawn = drawnLetters(warning);
            EXPECT_TRUE(holds(card, drawn))
                << where << ": drawn over x " << drawn.min.x << "–" << drawn.max.x << ", y " << drawn.min.y << "–"
                << drawn.max.y << " in a card over x " << card.min.x << "–" << card.max.x << ", y " << card.min.y << "–"
                << card.max.y << ": " << text->text();
            EXPECT_FALSE(text->overflows()) << where;
            EXPECT_GE(text->letterScale(), Readable) << where << ": " << text->text();
            for (const Area& other : taken) EXPECT_FALSE(overlap(drawn, other)) << where;
            taken.push_back(drawn);
        }
        game.screenshot(fmt::format("rest_longest_warnings_{}", hours));
    }
}

class RestPanelAt : public testing::TestWithParam<int> {};

// A newcomer slept at the fire beside the woods' lodge, was woken at midnight with the infected beside him and died,
// and then slept the night through behind the lodge's door: the two read alike. Outside the camp every hour of sleep
// may be broken, at a bed as at a fire, and the rest panel says so before he taps 睡觉; in the camp it says the
// night is his.
TEST_P(RestPanelAt, SaysBeforeHeSleepsWhetherTheSleepMayBeBroken) {
    const int place = GetParam(), map = place / 1000;
    Playtest game = Playtest::newGame({.map = map});
    game.clearCreatures();
    game.walkTo(place);
    data().playerData.m_stateSleepy = 300;
    game.use(place);
    game.waitForPanel(UIPanelType::Save);
    ASSERT_TRUE(sleepIsOffered());
    EXPECT_EQ(textOf("txt_sleeprisk"), tr(map == Camp ? "s_sleep_safe" : "s_sleep_risky"));
    game.screenshot(format("rest_note_{0}", place));
}

INSTANTIATE_TEST_SUITE_P(Places, RestPanelAt, testing::Values(WoodsLodgeFire, WoodsLodgeBed, LodgeBed),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace test
