/*
 * Checks what happens when items are used: eating, drinking, filling bottles, reading, opening,
 * crafting and dismantling. A use starts from a stack number, changes the player or the bag, and
 * takes from the stack only when it is accepted. Harm and loot depend on chance, so those tests
 * repeat the call often and compare the total with a tolerance of more than three standard
 * deviations.
 */
#include "core/state/rules_test.h"

namespace test::small {
namespace {

using Eating = RulesTest;
using Water = RulesTest;
using ItemUse = RulesTest;
using Crafting = RulesTest;

TEST_F(Eating, IsRefusedOnlyWhenEveryEffectIsFull) {
    ItemPtr apples = give(Apple, 2);
    // Health and hunger are both full, so the apple is kept. One effect with room for more is
    // enough below, though hunger stays at 100.
    EXPECT_FALSE(data.useItem(apples->id));
    player.hp = 50;
    skill(SkillType::treatment) = 10;
    EXPECT_TRUE(data.useItem(apples->id));
    EXPECT_EQ(player.hp, 58);
    EXPECT_EQ(player.hunger, 100);
    EXPECT_EQ(apples->count, 1);
}

TEST_F(Eating, ImmunityLowersTheChanceOfHarm) {
    for (auto [points, expected] : {std::pair{0, 1000}, {10, 800}, {50, 0}}) {
        skill(SkillType::immune) = points;
        // Raised far above the usual 100, so that 2000 losses of 1 cannot reach zero and cut the
        // count short.
        player.hunger = 2000;
        for (int i = 0; i < 2000; ++i) data.eatItemSetAtt(EIA_HUNGER, -1);
        // Harm strikes half the time, and each point takes one percent off: 10 points leave 40
        // percent, or 800 of 2000.
        EXPECT_NEAR(2000 - player.hunger, expected, 70) << points;
    }
}

TEST_F(Eating, WhatKillsDoesNotAlsoHeal) {
    int toadstools = give(Toadstool, 100)->id;
    while (player.deathCount == 0) {
        // With 1 health left, the first harm that strikes is deadly. Harm is a matter of chance,
        // hence the loop.
        player.hp = 1;
        ASSERT_TRUE(data.useItem(toadstools));
    }
    EXPECT_TRUE(data.isDead());
}

TEST_F(Eating, DrinkMakesSleepyAndDrunkAndIsThenRefused) {
    int cider = give(Cider, 2)->id;
    player.m_stateDrunk = 300;
    EXPECT_TRUE(data.eatItem(cider));
    data.eatItemSetAtt(EIA_DRUNK, 100);
    EXPECT_EQ(player.m_stateDrunk, 800);
    EXPECT_EQ(player.m_stateSleepy, 500);
    passMinutes(1);
    // One cider is still in the bag, so it is the drunkenness that refuses it.
    EXPECT_FALSE(data.eatItem(cider));
}

TEST_F(Water, TheLastSipEmptiesABottleAndAWellFillsThemAll) {
    give(Bottle)->durable = 1;
    player.thirsty = 10;
    EventLog log{M::EventItemDataRemoved, M::EventItemDataAdd, M::EventItemDataChange};
    data.useItem(1);
    // The last sip changes the bottle, removes it, and only then adds the empty one as stack 2.
    EXPECT_EQ(log.take(), (Events{{10003, 1}, {10001, 1, -1, Bottle, 1}, {10002, 2, 1, 1}}));
    EXPECT_EQ(player.thirsty, 50);
    EXPECT_FALSE(data.findWaterOfBottle());

    give(EmptyBottle, 2);
    ItemPtr half = give(Bottle);
    half->durable = 1;
    EXPECT_TRUE(data.fillbottle());
    // Three empty bottles and the half-full one make four. A second call finds nothing left to
    // fill.
    EXPECT_EQ(data.getItemCount(Bottle), 4);
    EXPECT_EQ(half->durable, 3);
    EXPECT_FALSE(data.fillbottle());
}

TEST_F(Water, ABucketHoldsOnlyRainThatFellAfterItWasSeen) {
    player.m_lastRainTime = 590;
    // This first look makes the bucket known at minute 600. The rain of minute 590 came before it
    // and does not count.
    EXPECT_EQ(data.drinkOfBucket(Bucket), -1);
    player.m_weather = enumWeatherType::lightrain;
    passMinutes(10);
    EXPECT_EQ(data.drinkOfBucket(Bucket), 1);
    EXPECT_EQ(player.thirsty, 100);
    EXPECT_EQ(player.m_stateDiarrhea, 50);

    give(EmptyBottle, 20);
    // The bucket yields five bottles in two goes and is then empty, however many empty bottles are
    // left.
    for (int filled : {4, 1, -1}) EXPECT_EQ(data.fillbottleWithBuchet(Bucket), filled);
    EXPECT_EQ(data.getItemCount(Bottle), 5);
}

TEST_F(ItemUse, EachKindDoesItsOwnThing) {
    EventLog log{M::EventChangeMap};
    // Wood has no use of its own, yet the call succeeds and the wood stays in the bag.
    for (int item : {Ticket, Parcel, Helmet, Wood}) EXPECT_TRUE(data.useItem(give(item)->id)) << item;
    EXPECT_EQ(log.take(), (Events{{30001, 2, 4}}));
    EXPECT_EQ(data.getItemCount(Ticket), 0);
    EXPECT_EQ(data.getItemCount(Parcel), 1);
    EXPECT_EQ(data.getItemCount(Stone), 3);
    EXPECT_EQ(data.getItemCount(Wood), 1);
    EXPECT_TRUE(data.getEquipmentItem(Helmet));
}

TEST_F(ItemUse, BooksTeachUpToTheLimit) {
    for (int item : {Recipe, WeightBook, WeightBook, Wood}) data.useItemLearn(give(item)->id);
    EXPECT_TRUE(data.formulasLearned(JerkyRecipe));
    EXPECT_FALSE(data.formulasLearned(2));
    EXPECT_EQ(data.attrib.weight, 40000);
    EXPECT_EQ(player.items.size(), 1u);
}

TEST_F(Crafting, TheQualityChoosesTheProduct) {
    give(Meat, 7);
    give(Wood, 4);
    EXPECT_EQ(data.makeItem(404, 1), -1);
    for (auto [level, result] : {std::pair{0, 0}, {1, 1}, {2, 1}, {1, -2}}) {
        // The same recipe gives jerky or cider by level. Level 0 gives nothing, yet the three
        // calls before the refusal use up three wood in all.
        EXPECT_EQ(data.makeItem(JerkyRecipe, level), result);
    }
    EXPECT_EQ(data.getItemCount(Jerky), 4);
    EXPECT_EQ(data.getItemCount(Cider), 4);
    EXPECT_EQ(data.getItemCount(Wood), 1);
    EXPECT_EQ(data.exp(), 60);
}

TEST_F(Crafting, DismantlingTakesNoMoreThanTheStack) {
    // Only the two cans that exist are taken apart, at one wood and three stone each; counting the
    // five asked for would create items from nothing.
    data.itemRecoveryById(give(EmptyCan, 2)->id, 5);
    data.itemRecoveryById(give(Key)->id, 1);
    EXPECT_EQ(data.getItemCount(EmptyCan), 0);
    EXPECT_EQ(data.getItemCount(Wood), 2);
    EXPECT_EQ(data.getItemCount(Stone), 6);
    EXPECT_EQ(data.getItemCount(Key), 1);
}

TEST_F(Crafting, LootChancesFollowTheOptionAskedFor) {
    data.setGameOption(GameOptionType::res_level, Off);
    data.setGameOption(GameOptionType::mon_drop, Double);
    // The wood has a chance of 30 percent. Option 1 follows the resource setting, which is off,
    // and option 2 the monster setting, which doubles it to 60; option 0 ignores both.
    for (auto [option, expected] : {std::pair{0, 300}, {1, 0}, {2, 600}}) {
        int withWood = 0;
        for (int i = 0; i < 1000; ++i) {
            ItemList loot = data.getDropItemList(Stock, option);
            ASSERT_EQ(*loot.at(0), ItemData(1, Apple, 5));
            withWood += loot.size() > 1 && loot[1]->def == Wood && loot[1]->id == 2;
        }
        EXPECT_NEAR(withWood, expected, 50) << option;
    }
}

}  // namespace
}  // namespace test::small
