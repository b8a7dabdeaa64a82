/*
 * Plays the farming, riding, fishing and building rules through GameData calls and checks three
 * things: the return code, the record that changed and the events sent. The suite names are
 * aliases of one fixture, so a test begins with a new game at minute 600. Item serials then count
 * up from 1, and several tests rely on that by naming an item by its number.
 */
#include "core/state/rules_test.h"

namespace test::small {
namespace {

using Farming = RulesTest;
using Riding = RulesTest;
using Fishing = RulesTest;
using Buildings = RulesTest;

TEST_F(Farming, APlantGrowsByTheClockAndSuffersFromNeglect) {
    stopHungerAndThirst();
    loadTable("string", "id,chinese \n s_day,天");
    // An item that is no seed is refused with -2, an occupied plot with -1.
    EXPECT_EQ(data.plant(Plot, give(Wood)->id), -2);
    int seeds = give(Seed, 2)->id;
    EXPECT_EQ(data.plant(Plot, seeds), 1);
    EXPECT_EQ(data.plant(Plot, seeds), -1);
    auto plot = data.getFarmData(Plot);

    EventLog log{M::EventFarmChange};
    passMinutes(720);
    EXPECT_EQ(log.take(), Events(2, {10043, Plot})) << "the first level and the water running out";
    EXPECT_EQ(plot->hp, 100);
    EXPECT_TRUE(plot->needWatering());
    passMinutes(730);
    // Dry soil costs one hp a minute: 100 - 730 = -630. The value is not held at zero, and the
    // harvest below still succeeds.
    EXPECT_EQ(plot->hp, -630);
    EXPECT_EQ(plot->lv(), 1);
    EXPECT_EQ(plot->stateString(), "1/3天");
    EXPECT_EQ(plot->title(), "apple");

    EXPECT_EQ(data.watering(Plot), -2);
    EXPECT_EQ(data.fertilizer(Plot), -2);
    ItemPtr bottle = give(Bottle);
    give(Manure);
    EXPECT_EQ(data.watering(Plot), 1);
    EXPECT_EQ(data.fertilizer(Plot), 1);
    EXPECT_EQ(bottle->durable, 2);
    EXPECT_EQ(plot->water, 720);
    EXPECT_EQ(plot->fertilizer, 1440);

    // Setting the clock directly skips the updates of the minutes between, so only the ripening
    // time counts: planted at 600, three days of 1440 minutes end at 4920.
    player.gameTime = 4919;
    EXPECT_EQ(data.harvest(Plot), -2);
    player.gameTime = 4920;
    EXPECT_EQ(data.harvest(Plot), 1);
    EXPECT_EQ(data.getItemCount(Apple), 6);
    EXPECT_EQ(data.clearFarm(Plot), -1);
}

TEST_F(Farming, ASeedOfUnderThreeMinutesGrowsButNeverLooksRipe) {
    stopHungerAndThirst();
    // The seed, row 24, ripens in 2 minutes here. Ten minutes later lv() still gives 0, yet
    // harvest() pays out, so ripeness must not be read from the level.
    loadTable("item", "id,type,stack,p,p,p,p,p,p,p,p \n 3,1,10,,,,,,,, \n 24,20,10,2,720,1440,,3,6,,");
    EXPECT_EQ(data.plant(Plot, give(Seed)->id), 1);
    passMinutes(10);
    EXPECT_EQ(data.getFarmData(Plot)->lv(), 0);
    EXPECT_EQ(data.harvest(Plot), 1);
    EXPECT_EQ(data.getItemCount(Apple), 6);
}

TEST_F(Riding, TheMotorbikeTravelsWithThePlayerAndBurnsFuel) {
    auto bike = data.getOPIconData(Motorbike, true);
    EXPECT_EQ(bike->map, Home);
    EXPECT_EQ(bike->position(), Vec3(10, 0, 20));
    data.rideGetOn(Chest);
    EXPECT_FALSE(data.isRide());

    // Fuel burns at 50 for each full second, so 1.7 s leaves 7500 of the 15000 that fit, which is
    // 0.5. The bike is on map 0 while ridden and gets a real map again on getting off.
    bike->m_param[0] = 7550;
    data.rideGetOn(Motorbike);
    data.rideMove(1.7f);
    EXPECT_EQ(bike->map, 0);
    EXPECT_FLOAT_EQ(data.rideOil(), 0.5f);
    data.rideGetOff(Motorbike, {1, 2, 3}, {0, 90, 0});
    EXPECT_FALSE(data.isRide());
    EXPECT_EQ(bike->map, Wilds);
    EXPECT_EQ(bike->position(), Vec3(1, 2, 3));
}

TEST_F(Riding, RefuellingEmptiesCansInOrder) {
    data.getOPIconData(Motorbike, true)->m_param[0] = 14000;
    EXPECT_EQ(data.rideFullOil(Motorbike), 0);
    give(OilCan, 3);
    EXPECT_EQ(data.rideFullOil(Chest), -1);
    // The tank takes 1000 to reach 15000: 600 from the first can, which becomes an empty one, and
    // 400 from the second, which keeps 200. The third is untouched.
    EXPECT_EQ(data.rideFullOil(Motorbike), 1000);
    EXPECT_EQ(data.rideFullOil(Motorbike), -1);
    EXPECT_EQ(data.getItemCount(EmptyCan), 1);
    EXPECT_EQ(data.getItemData(2)->durable, 200);
    EXPECT_EQ(data.getItemData(3)->durable, 600);
}

TEST_F(Riding, CrawlingOnAnEmptyTankIsNotChargedToTheNextCan) {
    give(OilCan);
    EXPECT_EQ(data.rideFullOil(Motorbike), 600) << "a motorbike that nobody has touched has an empty tank";
    data.rideGetOn(Motorbike);
    const int& fuel = data.getOPIconData(Motorbike, false)->m_param[0];
    // The 600 units last 12 seconds; the other 30 are ridden on an empty tank and must leave no
    // debt.
    for (int second = 0; second < 12 + 30; ++second) data.rideMove(1);
    EXPECT_EQ(fuel, 0);

    give(OilCan);
    EXPECT_EQ(data.rideFullOil(Motorbike), 600);
    // Parts of a second add up: 0.5 + 0.5 costs 50, 1.7 costs 50 and carries 0.7, and the last 0.3
    // completes that second.
    for (auto [seconds, left] : {std::pair{0.5f, 600}, {0.5f, 550}, {1.7f, 500}, {0.3f, 450}}) {
        data.rideMove(seconds);
        EXPECT_EQ(fuel, left) << seconds;
    }
}

TEST_F(Fishing, BaitsAreSteppedThroughBySerial) {
    // The worms get serials 1, 3 and 4 and the wood 2. Stepping past either end gives 0, meaning
    // no bait, before the round begins again.
    for (int item : {Worm, Wood, Worm, Worm}) give(item);
    for (int bait : {1, 3, 4, 0}) EXPECT_EQ(data.nextBait(), bait);
    for (int bait : {4, 3, 1, 0}) EXPECT_EQ(data.prevBait(), bait);
    data.m_baitID = 2;
    data.fishingStart();
    EXPECT_EQ(data.getBait(), 3) << "wood is no bait";
}

TEST_F(Fishing, EveryCastCostsABaitAndOnlyAMissWearsTheRod) {
    EXPECT_EQ(data.fishingStart(), -1);
    give(Worm, 2);
    // Bait is checked before the rod: -1 for no bait, -2 for no rod.
    EXPECT_EQ(data.fishingStart(), -2);
    ItemPtr rod = wear(Rod);
    EventLog log{M::EventFishingEnd};
    for (bool timeout : {true, false}) {
        EXPECT_EQ(data.fishingStart(), 0);
        data.fishingEnd(timeout, Catch);
    }
    EXPECT_EQ(log.take(), (Events{{10031}, {10031, 1}}));
    EXPECT_EQ(rod->durable, 900);
    EXPECT_EQ(data.getItemCount(Meat), 2);
    EXPECT_EQ(data.fishingStart(), -1);
}

TEST_F(Buildings, CostMaterialsAndWearAndRefundHalf) {
    EXPECT_EQ(data.checkBuild(404), -1);
    give(Wood, 5);
    // The material check comes before the tool check, so the missing stone gives -3 and only then
    // the missing axe -4.
    EXPECT_EQ(data.build(Crate, Home, {}, {}), -3);
    give(Stone, 3);
    EXPECT_EQ(data.build(Crate, Home, {}, {}), -4);
    ItemPtr axe = wear(Axe);
    int crate = data.build(Crate, Home, {1, 2, 3}, {});
    ASSERT_EQ(crate, 100000001);
    EXPECT_EQ(axe->durable, 100);
    EXPECT_TRUE(player.items.empty());
    EXPECT_EQ(data.findBuildingData(Crate)->hp, 250);
    EXPECT_EQ(data.getStorageMax(crate), 6000);

    EventLog log{M::EventRemoveBuilding};
    data.storagePushItem(crate, give(Key)->id, 1);
    EXPECT_EQ(data.removeBuild(crate), -1);
    data.boxTakeItemAll(crate);
    EXPECT_EQ(data.tentPutaway(crate), -2);
    EXPECT_EQ(data.removeBuild(crate), 1);
    EXPECT_EQ(data.removeBuild(crate), -100);
    EXPECT_EQ(log.take(), (Events{{10037, crate}}));
    // Refunds round a half to the even number: 3 stone give 1.5, so 2, and 5 wood give 2.5, so 2
    // as well.
    EXPECT_EQ(data.getItemCount(Stone), 2);
    EXPECT_EQ(data.getItemCount(Wood), 2);
}

TEST_F(Buildings, ATentIsPackedOnlyWhenEmpty) {
    EXPECT_EQ(data.tentPutdown(give(Key)->id, Wilds, {}, {}), 0);
    int tent = data.tentPutdown(give(Tent)->id, Wilds, {}, {});
    EXPECT_EQ(data.getBuildingData(tent)->src, 77);
    EXPECT_EQ(data.getStorageMax(tent), 4000);
    // Serial 1 is the key, which the refused tentPutdown() above left in the bag.
    data.storagePushItem(tent, 1, 1);
    EXPECT_FALSE(data.checkTentPutaway(tent));
    EXPECT_EQ(data.tentPutaway(tent), -1);
    data.boxTakeItemAll(tent);
    EXPECT_EQ(data.tentPutaway(tent), 1);
    EXPECT_EQ(data.getItemCount(Tent), 1);
    EXPECT_FALSE(data.getOPIconData(tent, false));
}

TEST_F(Buildings, ATorchBurnsItsTimeEvenUnderAnIdUsedBefore) {
    give(Wood, 2);
    int torch = data.build(Beacon, Home, {}, {});
    // Built at minute 600, the torch burns for 1120 minutes and is out from 1720 on.
    for (auto [minute, burns] : {std::pair{1000, true}, {1719, true}, {1720, false}}) {
        player.gameTime = minute;
        EXPECT_EQ(data.getTorchState(torch), burns) << minute;
    }
    data.removeBuild(torch);
    // Saving and loading lets the building id come round again. The new torch must burn although
    // the old one under that id had already gone out.
    ASSERT_TRUE(data.save({}) && data.load(-1));
    ASSERT_EQ(data.build(Beacon, Home, {}, {}), torch);
    EXPECT_TRUE(data.getTorchState(torch));
}

TEST_F(Buildings, ALockedDoorTakesItsKeyOnce) {
    EXPECT_FALSE(data.openDoor(Door));
    give(Key, 2);
    EXPECT_TRUE(data.openDoor(Door));
    // The door stays unlocked, so the second opening costs no key.
    EXPECT_TRUE(data.openDoor(Door));
    EXPECT_EQ(data.getItemCount(Key), 1);
}

}  // namespace
}  // namespace test::small
