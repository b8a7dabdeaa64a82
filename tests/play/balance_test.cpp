/*
 * Plays simulated lives against the shipped tables to check that the game's balance is neither too
 * harsh nor too soft. A life is set up in the shared GameData, then advanced an hour at a time
 * until death or the deadline, with the hour of day choosing between sleep, foraging, camp work
 * and bites. One test expects good health from careful play; the other puts a lower and an upper
 * bound on how long a life lasts when one need is ignored. Since lives share that single GameData,
 * they must run one after another.
 */
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "engine/base/random.h"
#include "support/core/shipped_content.h"

namespace game {
namespace {

enum Item : int { Berries = 1101, RoastMeat = 1108, Can = 1114, Water = 1201, Bandage = 1302, Poultice = 1303 };
enum Forage : int { Rabbit = 101, BerryBush = 401, Herb = 402, Branches = 405 };
enum Recipe : int { RoastRecipe = 11, PoulticeRecipe = 22 };
constexpr int Camp = 1;
constexpr int Lives = 20, FirstDays = 5;

struct Habits {
    bool eats = true, drinks = true, sleeps = true;
};

/// A new player with the default options and starting items, lived by the rules alone. Each day brings a modest
/// forage and a few bites; each night spent outside brings more bites.
class Newcomer {
public:
    explicit Newcomer(Habits habits) : habits_(habits) {
        data_.playerData.clear();
        data_.resetGameOption();
        data_.m_inititems.clear();
        // The starting items must be listed before loadNew() runs.
        for (const InitItemInfo& row : GameConfig::initItems) {
            if (row.isdefault == 1) data_.m_inititems.push_back(row.id);
        }
        data_.m_initStartMap = Camp;
        data_.loadNew();
        data_.setInitOption();
        data_.updateWeather(true);
        if (ItemPtr clothes = data_.getItemDataByType(ITEMTYPE_CLOTHES)) data_.useItem(clothes->id);
    }

    /// Answers the hours survived.
    int live(int days) {
        // The deadline is tested only between calls to liveAnHour(), so a night's sleep begun just
        // before it is still played out in full.
        const int start = data_.getGameTime();
        while (!data_.isDead() && data_.getGameTime() < start + days * MinutesPerDay) liveAnHour();
        return (data_.getGameTime() - start) / MinutesPerHour;
    }

private:
    static constexpr int Noon = 12, Evening = 17, Bedtime = 21, SleepHours = 8, Bite = 8;

    void liveAnHour() {
        const int hour = data_.getGameTimeHour();
        // A night's sleep replaces the whole hour's routine: no care and no quarter steps follow.
        if (hour == Bedtime && habits_.sleeps) {
            data_.sleep(SleepHours);
            return data_.wakeup();
        }
        if (hour == Noon) forage();
        if (hour == Evening) workInCamp();
        // With hours 0 to 3 spent awake, a day asks for 6 bites of 8, 48 in all, against 16 for a
        // sleeper.
        if (hour == Noon || hour == Evening || (hour < 4 && !habits_.sleeps)) data_.onHurt(Bite);
        lookAfterOneself();
        data_.indoor = data_.getStatus(StatusType::water);
        // Quarter seconds, since hunger and thirst drop the remainder of a step.
        for (int step = 0; step < 4 * MinutesPerHour; ++step) data_.update(0.25f);
    }

    void forage() {
        // A group named twice is drawn twice.
        for (int group : {Rabbit, Rabbit, BerryBush, BerryBush, Herb, Branches, Branches}) {
            for (const ItemPtr& stack : data_.getDropItemList(group, GameData::PlainLoot))
                data_.pushItem(*stack, false);
        }
    }

    void workInCamp() {
        data_.fillbottle();
        // Ends only because making uses up what canMake() looks for.
        for (int recipe : {RoastRecipe, PoulticeRecipe}) {
            while (data_.canMake(recipe)) data_.makeItem(recipe, 1);
        }
    }

    void lookAfterOneself() {
        const PlayerData& player = data_.playerData;
        // The chain stops at the first food that works, so at most one is eaten per call.
        if (habits_.eats && player.hunger < 50) use(RoastMeat) || use(Berries) || use(Can);
        // Without usable water, thirst is left to fall below 10 before resetThirsty() steps in.
        if (habits_.drinks && player.thirsty < 50 && !use(Water) && player.thirsty < 10) data_.resetThirsty();
        if (data_.getStatus(StatusType::Infected)) use(Poultice);
        if (player.hp < 60) use(Bandage);
    }

    // False when none is held or the use fails, which lets callers fall through to another item.
    bool use(int item) {
        ItemPtr stack = data_.getItemDataByDef(item);
        return stack && data_.useItem(stack->id);
    }

    GameData& data_ = GameData::inst();
    Habits habits_;
};

TEST(Balance, ACarefulNewcomerSurvivesTheFirstDaysInGoodHealth) {
    test::loadShippedTables();
    for (int seed = 1; seed <= Lives; ++seed) {
        // Seeded before the newcomer is built, so set-up draws repeat too.
        Random::seed(seed);
        Newcomer({}).live(FirstDays);
        EXPECT_GE(GameData::inst().playerData.hp, 50) << "seed " << seed;
    }
}

TEST(Balance, NeglectKillsWithinDaysButLeavesTimeToLearn) {
    test::loadShippedTables();
    // Upper bounds lie below the 120 hours of five days, so outliving the run fails as well.
    const struct {
        const char* ignored;
        Habits habits;
        int leastHours, mostHours;
    } cases[] = {
        {"food", {.eats = false}, 36, 108},
        {"water", {.drinks = false}, 24, 96},
        {"the night", {.sleeps = false}, 24, 72},
    };
    for (const auto& [ignored, habits, leastHours, mostHours] : cases) {
        for (int seed = 1; seed <= Lives; ++seed) {
            Random::seed(seed);
            const int hours = Newcomer(habits).live(FirstDays);
            EXPECT_GE(hours, leastHours) << ignored << ", seed " << seed;
            EXPECT_LE(hours, mostHours) << ignored << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace game
