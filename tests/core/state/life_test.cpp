/*
 * Plays a whole month without any display and then checks that a save brings back the same game.
 * The fixture lives hour by hour: it sleeps at 22:00, eats, drinks, farms, and lets the clock run,
 * counting what it did. Those counts give the expected experience, nights and harvests at the end.
 * The player and the map are compared as text, so a difference in any recorded field shows up.
 */
#include "core/state/rules_test.h"
#include "engine/base/json.h"
#include "support/log_capture.h"

namespace test::small {
namespace {

/// A settler who looks after himself and his plot once an hour.
class Life : public RulesTest {
protected:
    void liveAnHour() {
        if (data.getGameTimeHour() == 22 && data.canSleep()) {
            data.sleep(8);
            data.wakeup();
            ++nightsSlept;
        }
        eatAndDrink();
        tendPlot();
        passMinutes(MinutesPerHour);
        highestTide = std::max(highestTide, data.tideNum);
    }

    void eatAndDrink() {
        if (data.getItemCount(Jerky) == 0) {
            data.refreshBox(Box, Catch, 0, MinutesPerHour);
            data.boxTakeItemAll(Box);
            ASSERT_EQ(data.makeItem(JerkyRecipe, 1), Made);
            ++batchesMade;
        }
        if (player.hunger <= 50) data.useItem(data.getItemDataByDef(Jerky)->id);
        // Filling comes before drinking, because the line below uses the bottle it finds without
        // checking that there is one.
        data.fillbottle();
        if (player.thirsty <= 60) data.useItem(data.findWaterOfBottle()->id);
    }

    void tendPlot() {
        // Harvesting comes first, since it frees the plot for the new seed in the same hour.
        if (data.harvest(Plot) == FarmDone) {
            ++harvests;
            data.storagePushItem(Fridge, data.getItemDataByDef(Apple)->id, 6);
        }
        if (!data.getFarmData(Plot)) data.plant(Plot, data.getItemDataByDef(Seed)->id);
        if (data.getFarmData(Plot)->needWatering()) data.watering(Plot);
        data.updateStorage(Fridge);
    }

    std::string records() const { return toJson(player) + toJson(data.mapData); }

    int nightsSlept = 0, batchesMade = 0, harvests = 0, highestTide = 0;
};

TEST(SystemTable, AHugeNumberOfStartingItemsTakesNoHugeList) {
    GameConfig::InitItemMaxNum = 100'000'000;
    // The configured 100 million must not be taken as a size to allocate.
    EXPECT_LT(GameData().m_inititems.size(), 1000u);
}

TEST_F(Life, ThirtyDaysWithNoViewSurviveASaveUnchanged) {
    LogCapture log;
    // The tasks form a chain from the new game to the pet. The last action holds a line break
    // inside its quotes, which the table reader has to keep within one row.
    loadTable("task", R"csv(
        id,condition,events,action
        20000000,1,ONNEWGAME,GOTASK(1)
        1,4,ONITEMCOUNT(6),GOTASK(2)
        2,6,ONITEMCOUNT(3),GOTASK(3)
        3,20,ONDAY,"ADDPET(1,0)
                    SETVAL(settled,1)"
    )csv");
    loadTable("inititems", "id,item,count \n 1,1,50 \n 2,24,20 \n 3,9,2 \n 4,28,1");
    data.setGameOption(GameOptionType::tideInterval, TideEveryThirdDay);
    data.m_inititems = {1, 2, 3, 4, 0};
    data.m_initStartMap = Home;
    skill(SkillType::Weight) = 20;
    data.setInitOption();
    data.onEnterGame();
    wear(Coat);
    // Fractions such as 0.1 and 33.3 have no exact binary form, so rounding on the way through a
    // save would show in the records.
    data.tentPutdown(data.getItemDataByDef(Tent)->id, Home, {1.25f, 0.1f, -7}, {0, 33.3f, 0});
    data.addMapMark({3.5f, -4}, 2);

    while (data.getGameTimeDay() < 30) {
        // A failed ASSERT leaves only the helper it stands in, so the loop has to check for it and
        // stop.
        ASSERT_NO_FATAL_FAILURE(liveAnHour());
        ASSERT_FALSE(data.isDead()) << "on day " << data.getGameTimeDay();
    }
    EXPECT_EQ(data.getDate(), "3-31");
    EXPECT_EQ(nightsSlept, 30);
    EXPECT_EQ(harvests, 9);
    // Tides come on days 3, 6 and so on to 27, which makes nine.
    EXPECT_EQ(highestTide, 9);
    EXPECT_EQ(data.exp(), 30 * GameConfig::DayExp + batchesMade * GameConfig::MakeItemExp);
    EXPECT_TRUE(data.getTask(3)->completed);
    EXPECT_EQ(data.getValN("settled"), 1);
    EXPECT_TRUE(data.havePet(Dog));

    const Vec3 position{4, 0.5f, -2};
    ASSERT_TRUE(data.save(position));
    const std::string saved = records();
    // Loading another game in between keeps leftovers in memory from passing for loaded data.
    data.loadTrain();
    ASSERT_TRUE(data.load(1));
    EXPECT_EQ(records(), saved);
    // Saving the loaded game once more shows that loading itself lost or altered nothing.
    ASSERT_TRUE(data.save(position));
    ASSERT_TRUE(data.load(1));
    EXPECT_EQ(records(), saved);
    EXPECT_THAT(log.failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace test::small
