/*
 * Checks the places that hold items outside the bag: boxes, chests, fridges, drying racks, barrels
 * and shops. Items move between bag and container by stack number and count, and a call answers
 * with a positive result or a negative code for the refusal. Nothing in a container changes by
 * itself here; a test moves player.gameTime and then calls the matching update, which catches up
 * on the time since the last one. Container events end with the stack's new count, and a count
 * left out is zero.
 */
#include "core/state/rules_test.h"

namespace test::small {
namespace {

class Containers : public RulesTest {
protected:
    const ItemList& contents(int id) { return data.getOPIconData(id, true)->items(); }

    EventLog log{M::EventStorageItemData, M::EventShopItemRefresh, M::EventShopItemData};
};

TEST_F(Containers, ABoxRefillsWhenItsPeriodIsOver) {
    player.gameTime = 700;
    // The stamp is rounded down to a multiple of the period: 700 becomes 660, so the next filling
    // is due at 720 and not at 760.
    EXPECT_EQ(data.refreshBox(Box, Stock, 0, 60)->lastSec, 660);
    EXPECT_EQ(data.boxTakeItemAll(Box), 1);
    EXPECT_EQ(data.getItemCount(Apple), 5);
    player.gameTime = 719;
    EXPECT_TRUE(data.refreshBox(Box, Stock, 0, 60)->items().empty());
    player.gameTime = 720;
    EXPECT_EQ(data.refreshBox(Box, Stock, 0, 60)->items().size(), 1u);

    data.boxTakeItemAll(Box);
    player.gameTime = 90000;
    // A period of -1 never refills a box that has been filled once, while 0 refills it on the next
    // call.
    EXPECT_TRUE(data.refreshBox(Box, Stock, 0, -1)->items().empty());
    EXPECT_FALSE(data.refreshBox(Box, Stock, 0, 0)->items().empty());
}

TEST_F(Containers, ABoxOpenedLateKeepsItsOwnRhythm) {
    constexpr int Day = 1440;
    // A three-day box opened a minute late is not full again a minute later.
    player.gameTime = 700;
    data.refreshBox(Box, Stock, 0, 3 * Day);
    data.boxTakeItemAll(Box);
    player.gameTime = 700 + 3 * Day + 1;
    EXPECT_FALSE(data.refreshBox(Box, Stock, 0, 3 * Day)->items().empty());
    data.boxTakeItemAll(Box);
    player.gameTime += 1;
    EXPECT_TRUE(data.refreshBox(Box, Stock, 0, 3 * Day)->items().empty());

    // Opened at an odd interval for two months, a five-day box fills about as often as its period allows.
    const int OtherBox = 500, period = 5 * Day, openEvery = 997, end = 60 * Day;
    int fills = 0;
    for (player.gameTime = 600; player.gameTime < end; player.gameTime += openEvery) {
        if (!data.refreshBox(OtherBox, Stock, 0, period)->items().empty()) ++fills;
        data.boxTakeItemAll(OtherBox);
    }
    // Sixty days hold 12 periods of five days, so the 87 visits may find the box full 11 to 13
    // times.
    EXPECT_GE(fills, end / period - 1);
    EXPECT_LE(fills, end / period + 1);
}

TEST_F(Containers, ABoxGetsFromHalfToAllOfItsPicks) {
    std::set<std::size_t> sizes;
    // Half of three picks rounds down to 1, so sizes run from 1 to 3. A hundred boxes make it all
    // but certain that each size turns up.
    for (int box = 100; box < 200; ++box) sizes.insert(data.refreshBox(box, Bottles, 3, -1)->items().size());
    EXPECT_THAT(sizes, testing::ElementsAre(1, 2, 3));
}

TEST_F(Containers, AHugeNumberOfPicksIsCutToAThousand) {
    const std::size_t size = data.refreshBox(Box, Bottles, std::numeric_limits<int>::max(), -1)->items().size();
    // Half to all of the capped 1000 picks, instead of a list of up to INT_MAX items.
    EXPECT_GE(size, 500u);
    EXPECT_LE(size, 1000u);
}

TEST_F(Containers, StoringMergesAndTakingSplits) {
    EXPECT_EQ(data.storagePushItem(Chest, give(Apple, 6)->id, 6), 1);
    ItemPtr older = give(Apple, 9);
    older->durable = 500;
    EXPECT_EQ(data.storagePushItem(Chest, older->id, 7), 1);
    // Of the seven apples four fill stack 1 up to 10, and the other three open a stack of their
    // own.
    EXPECT_EQ(log.take(), (Events{{10021, Chest, 1, 6}, {10021, Chest, 1, 10}, {10021, Chest, 3, 3}}));
    // The freshness is averaged by count: (6 * 1000 + 4 * 500) / 10 = 800.
    EXPECT_EQ(data.storageGetItem(Chest, 1)->durable, 800);
    EXPECT_EQ(data.getStorageWeightTotal(Chest), 1300);

    // More than the stack holds, zero and negative counts are all refused before anything moves.
    for (int count : {4, 0, -1}) EXPECT_FALSE(data.storageTakeItem(Chest, 3, count));
    EXPECT_TRUE(data.storageTakeItem(Chest, 3, 1));
    EXPECT_TRUE(data.storageTakeItem(Chest, 3, 2));
    EXPECT_EQ(log.take(), (Events{{10021, Chest, 3, 2}, {10021, Chest, 3}}));
    EXPECT_EQ(data.getItemCount(Apple), 5);
    EXPECT_EQ(data.getStorageItemCount(Chest, Apple), 10);
}

TEST_F(Containers, RefusalsLeaveTheBagAlone) {
    data.storagePushItem(Chest, give(Wood, 8)->id, 8);
    int stones = give(Stone, 5)->id, key = give(Key)->id, anvils = give(Anvil, 65536)->id;
    const struct {
        int stack, count, result;
    } cases[] = {{404, 1, -1}, {stones, 5, -2}, {anvils, 65536, -2}, {key, 2, -3}, {key, 0, -3}, {key, INT_MIN, -3}};
    for (auto [stack, count, result] : cases) EXPECT_EQ(data.storagePushItem(Chest, stack, count), result) << count;
    EXPECT_EQ(contents(Chest).size(), 1u);
    EXPECT_EQ(player.items.size(), 3u);
    EXPECT_EQ(data.storagePushItem(Chest, stones, 4), 1);
}

TEST_F(Containers, FoodSpoilsByWholeHoursAndSlowlyInAFridge) {
    player.m_season = enumSeason::summer;
    for (int container : {Chest, Fridge}) {
        ItemPtr apples = give(Apple, 2);
        apples->durable = 300;
        data.storagePushItem(container, apples->id, 2);
    }
    player.gameTime += 90;
    for (int container : {Chest, Fridge}) data.updateStorage(container);
    // Ninety minutes count as one whole hour, which costs 150 in the chest and 20 in the fridge.
    EXPECT_EQ(contents(Chest)[0]->durable, 150);
    EXPECT_EQ(contents(Fridge)[0]->durable, 280);

    // The half hour left over must not be lost: with these 30 minutes the second hour is complete
    // and the apples rot.
    player.gameTime += 30;
    data.updateStorage(Chest);
    EXPECT_THAT(contents(Chest), testing::ElementsAre(testing::Pointee(ItemData(2, RottenApple, 2))));
}

TEST_F(Containers, ARackTakesNoMoreThanTheStackAndItsPlacesAllow) {
    EXPECT_EQ(data.dryrackPushItem(Rack, 404, 1), -1);
    EXPECT_EQ(data.dryrackPushItem(Rack, give(Apple)->id, 1), -2);
    EXPECT_EQ(data.dryrackPushItem(Rack, give(Meat, 6)->id, 8), 1);
    // Each piece takes a place of its own, so asking for 8 of a stack of 6 gives six entries.
    EXPECT_EQ(contents(Rack).size(), 6u);
    ItemPtr more = give(Meat, 5);
    EXPECT_EQ(data.dryrackPushItem(Rack, more->id, 5), 1);
    // The rack has eight places. Two were free, so three pieces stay in the bag and the next
    // attempt finds no room.
    EXPECT_EQ(more->count, 3);
    EXPECT_EQ(data.dryrackPushItem(Rack, more->id, 1), -2);
}

TEST_F(Containers, RacksAndBarrelsGiveOnlyWhatIsFinished) {
    const int barrel = GameData::BuildingSNBegin + 1;
    data.dryrackPushItem(Rack, give(Meat)->id, 1);
    data.fermentationPushItem(barrel, give(Apple, 10)->id, 10);
    player.gameTime += 100;
    data.updateDryingTable(Rack);
    // The remaining minutes are kept in durable; 140 are left here, so the next 200 finish the
    // meat.
    EXPECT_EQ(contents(Rack)[0]->durable, 140);
    EXPECT_FALSE(data.dryrackTakeItem(Rack, 1, 1));

    log.take();
    player.gameTime += 200;
    data.updateDryingTable(Rack);
    data.updateFermentationTable(barrel);
    EXPECT_EQ(log.take(), (Events{{10021, Rack, 1}, {10021, Rack, 2, 1}}));
    EXPECT_TRUE(data.dryrackTakeItem(Rack, 2, 1));
    EXPECT_EQ(data.getItemCount(Jerky), 1);
    // After 300 minutes the barrel is not ready and gives nothing; at 600 its ten apples have
    // become eight ciders.
    EXPECT_EQ(data.fermentationPickAll(barrel), 0);

    player.gameTime += 300;
    data.updateFermentationTable(barrel);
    EXPECT_EQ(data.fermentationPickAll(barrel), 8);
    EXPECT_EQ(data.getItemCount(Cider), 8);
}

TEST_F(Containers, AShopTradesWithinItsMeansAndRestocks) {
    int wood = give(Wood, 3)->id;
    EXPECT_EQ(data.shopSellItem(Shop, wood, 1), -1);
    data.checkShopRefresh(Shop);
    // This refers to the shop's own purse, so setting it replaces the random amount and later
    // trades show up in it.
    int& money = data.getOPIconData(Shop, false)->m_param[0];
    EXPECT_THAT(money, testing::AllOf(testing::Ge(500), testing::Lt(1000)));
    money = 900;

    EXPECT_EQ(data.shopBuyItem(Shop, 1, 2), -2);
    // Wood sells for 400 apiece: three would cost 1200, more than the 900 in the purse, while two
    // cost 800.
    for (auto [count, result] : {std::pair{4, -2}, {0, -2}, {3, -4}, {2, 1}}) {
        EXPECT_EQ(data.shopSellItem(Shop, wood, count), result);
    }
    for (auto [count, result] : {std::pair{6, -1}, {-1, -1}, {2, 1}, {3, 1}}) {
        EXPECT_EQ(data.shopBuyItem(Shop, 1, count), result);
    }
    EXPECT_EQ(log.take(), (Events{{10022, Shop}, {10023, Shop, 2, 2}, {10023, Shop, 1, 3}, {10023, Shop, 1}}));
    EXPECT_EQ(money, 100 + 5 * 15) << "sold for 800, then paid for five apples";
    EXPECT_EQ(data.getItemCount(Coin), 725);
    EXPECT_EQ(data.getItemCount(Apple), 5);

    player.gameTime += MinutesPerDay;
    data.checkShopRefresh(Shop);
    // Exactly a day later the old stock is still there. One minute more replaces it, and the wood
    // sold to the shop goes too.
    EXPECT_TRUE(data.shopGetItem(Shop, 2));
    ++player.gameTime;
    data.checkShopRefresh(Shop);
    EXPECT_THAT(contents(Shop), testing::ElementsAre(testing::Pointee(ItemData(3, Apple, 5))));
}

TEST_F(Containers, HugePricesDoNotWrapRound) {
    data.pushOPIconData(Shop, 1, ItemList{std::make_shared<ItemData>(1, Anvil, 65536)});
    // A price times 65536 can exceed an int. If it wrapped to a small or negative sum, either
    // trade could go through.
    EXPECT_EQ(data.shopBuyItem(Shop, 1, 65536), -2);
    EXPECT_EQ(data.shopSellItem(Shop, give(Anvil, 65536)->id, 65536), -4);
}

}  // namespace
}  // namespace test::small
