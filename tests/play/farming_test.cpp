#include "home_test.h"

namespace test::home {
namespace {

using Homestead = HomeTest;

TEST_F(Homestead, ASeedIsPlantedWateredFertilisedAndHarvested) {
    const int plot = build(Plot, Site);
    game.give(TomatoSeed);
    game.use(plot);
    game.screenshot("farm_menu");
    game.tap("btn_plant");
    game.screenshot("farm_seeds");
    game.tapSlot("sc_select", TomatoSeed);
    EXPECT_TRUE(game.shows("s_plant_ok"));
    game.wait(1.1f);
    EXPECT_EQ(textOf("txt_state"), "0/2天");

    // The crop goes with the plot.
    useMenu(plot, "btn_move");
    putDownAt(Site + Right);
    game.saveAndContinue();
    game.clearCreatures();
    EXPECT_THAT(building(plot)->object().findDeep("stage0")->position(), liesAt(Site + Right));

    const auto farm = data.getFarmData(plot);
    farm->water = farm->fertilizer = 10;
    game.skipMinutes(10);
    EXPECT_TRUE(isShown("imgWater") && isShown("imgFertilizer"));
    useMenu(plot, "btn_watering");
    EXPECT_TRUE(game.shows("s_plantwater_fail2"));
    game.screenshot("farm_thirsty");
    const ItemPtr bottle = game.give(Water);
    const int sips = bottle->durable;
    useMenu(plot, "btn_watering");
    EXPECT_EQ(bottle->durable, sips - 1);
    game.give(Fertiliser);
    useMenu(plot, "btn_fertilizer");
    EXPECT_EQ(data.getItemCount(Fertiliser), 0);
    EXPECT_FALSE(isShown("imgWater") || isShown("imgFertilizer"));

    farm->plantTime -= farm->seedinfo()->p0();
    game.wait(3);
    game.screenshot("farm_ripe");
    game.use(plot);
    EXPECT_TRUE(game.shows("s_harvest_ok"));
    EXPECT_EQ(data.getItemCount(Tomato), 5);
    EXPECT_FALSE(building(plot)->object().findDeep("stage0"));
}

TEST_F(Homestead, WaterIsDrawnFromTheWellAndAfterRainFromAButt) {
    constexpr int Well = 1022;
    const int butt = build(WaterButt, Site);
    const auto fillAtButt = [&] {
        useMenu(butt, "btn_open");
        game.tap("btn_fill");
    };
    game.give(EmptyBottle);
    fillAtButt();
    waitForMessage("s_fillbottleBucket_fail_e");
    data.playerData.m_lastRainTime = data.playerData.gameTime += MinutesPerDay;
    fillAtButt();
    game.waitFor("a full bottle", [&] { return data.getItemCount(Water) == 1; });

    game.give(EmptyBottle, 2);
    game.teleportTo(Well);
    game.use(Well);
    game.screenshot("well");
    game.tap("btn_fill");
    waitForMessage("s_fillbottle_ok");
    EXPECT_EQ(data.getItemCount(Water), 3);
    data.playerData.thirsty = 10;
    useMenu(Well, "btn_drink");
    waitForMessage("s_welldrink_ok");
    EXPECT_GT(data.playerData.thirsty, 90);
}

TEST_F(Homestead, ATorchBurnsItsHoursAcrossALoad) {
    game.skipToHour(13);
    const int torch = build(Torch, Site);
    game.wait(1.1f);
    game.skipMinutes(GameConfig::getBuildInfo(Torch)->paramAt(0) - 20);
    game.saveAndContinue();
    game.clearCreatures();
    game.wait(2);
    ASSERT_TRUE(data.getBuildingData(torch));
    game.screenshot("torch");
    game.skipMinutes(20);
    game.wait(1.5f);
    game.screenshot("torch_out");
    game.wait(2);
    EXPECT_FALSE(data.getBuildingData(torch));
    EXPECT_FALSE(building(torch));
}

}  // namespace
}  // namespace test::home
