/*
 * Checks how the bag stacks, merges, removes, weighs, spoils and locks items. Each test acts
 * through data, then compares the player's stacks or the events gathered by the fixture's log.
 * Taking the log empties it, so a bare take() discards the events of the setup. The expected lists
 * depend on the order of events and on stack numbers.
 */
#include "core/state/rules_test.h"

namespace test::small {
namespace {

class Bag : public RulesTest {
protected:
    EventLog log{M::EventItemDataRemoved, M::EventItemDataAdd, M::EventItemDataChange, M::EventItemBad};
};

TEST_F(Bag, TopsUpStacksBeforeMakingNewOnes) {
    data.addItem(Wood, 7, true);
    // Stacks of wood hold 10, so 25 more put 3 on stack 1 and open stacks of 10, 10 and 2. The
    // result is the number of the last one.
    EXPECT_EQ(data.pushItem(ItemData(99, Wood, 25), false), 4);
    data.addItem(Wood, 9, true);
    data.addItem(404, 1, true);
    EXPECT_EQ(log.take(), (Events{{10002, 1, 7, 1},
                                  {10003, 1, 3},
                                  {10002, 2, 10},
                                  {10002, 3, 10},
                                  {10002, 4, 2},
                                  {10003, 4, 8, 1},
                                  {10002, 5, 1, 1}}));
}

TEST_F(Bag, MergingFoodAveragesItsFreshness) {
    ItemPtr apples = give(Apple, 5);
    apples->durable = 80;
    ItemData older(0, Apple, 3);
    older.durable = 40;
    data.pushItem(older, false);
    // The mean is weighted by count: (5 * 80 + 3 * 40) / 8 = 65.
    EXPECT_EQ(apples->durable, 65);
    data.addItem(Apple, 2, false);
    EXPECT_NEAR(apples->durable, 252, 20);
}

TEST_F(Bag, RemovalsReportWhatWasAskedOfEachStack) {
    give(Wood, 14);
    give(Stone, 4);
    log.take();
    data.delItem(Wood, 12, true);
    // Stack 3 holds only 4, yet its event carries the -10 asked for.
    data.delItemByID(3, 10, false);
    data.removeItem(2, false);
    data.removeItem(2, false);
    EXPECT_EQ(log.take(),
              (Events{{10001, 1, -10, Wood, 1}, {10003, 2, -2, 1}, {10001, 3, -10, Stone}, {10001, 2, -2, Wood}}));
    EXPECT_TRUE(player.items.empty());
}

TEST_F(Bag, AScriptThatTakesStacksDuringAnAdditionLosesNoItems) {
    loadTable("task", "id,condition,events,action \n 1,10,ONITEMCOUNT(1),\"TAKEITEM(1,15)\"");
    give(Wood, 20);
    // Two half-full stacks spread the addition over both, and the script may remove them in
    // between. Whatever the order, 10 + 8 - 15 leaves 3.
    for (const auto& [id, stack] : player.items) stack->count = 5;
    data.setTask(1, 0);
    data.addItem(Wood, 8, false);
    EXPECT_EQ(data.getItemCount(Wood), 3);
}

TEST_F(Bag, LoadSlowsThePlayerInTwoSteps) {
    ItemPtr watch = give(Watch);
    for (auto [grams, level] : {std::pair{20000, 0}, {20001, 1}, {29999, 1}, {30000, 2}}) {
        watch->count = grams;
        data.recaleWeight();
        EXPECT_EQ(data.weightLevel(), level) << grams;
    }
    EXPECT_EQ(data.itemsWeightStr(), "30.000/20.000KG");
    EXPECT_TRUE(data.hasClock);

    give(Anvil, 65536);
    data.recaleWeight();
    // The sum stops at INT_MAX instead of wrapping to a negative weight.
    EXPECT_EQ(data.itemsWeight(), INT_MAX);
}

TEST_F(Bag, FoodSpoilsHourlyByTheSeason) {
    ItemPtr apples = give(Apple, 3);
    passMinutes(119);
    EXPECT_EQ(apples->durable, 900);
    apples->durable = 200;
    player.m_season = enumSeason::winter;
    data.decBagItemDurable(1);
    EXPECT_EQ(apples->durable, 150);

    log.take();
    player.m_season = enumSeason::summer;
    data.decBagItemDurable(1);
    // An hour costs 50 in winter but 150 in summer, so the stack reaches 0 and comes back rotten
    // under a new number.
    EXPECT_EQ(log.take(), (Events{{10001, 1, -3, Apple}, {10002, 2, 3}, {10046, Apple}}));
    EXPECT_EQ(data.getItemCount(RottenApple), 3);
}

TEST_F(Bag, LockedItemsComeBackButNotInTheNextGame) {
    wear(Helmet);
    give(Wood, 3);
    log.take();
    data.lockAllItem(true);
    // The worn helmet first returns as stack 3, then one event stands for the whole bag.
    EXPECT_EQ(log.take(), (Events{{10002, 3, 1}, {10001, 0, 0, 0, 1}}));
    EXPECT_TRUE(player.items.empty());
    data.unlockAllItem();
    EXPECT_EQ(data.getItemCount(Wood), 3);
    EXPECT_EQ(data.getItemCount(Helmet), 1);

    data.lockAllItem(false);
    player.clear();
    data.loadNew();
    data.unlockAllItem();
    EXPECT_TRUE(player.items.empty());
}

}  // namespace
}  // namespace test::small
