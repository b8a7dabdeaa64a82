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

TEST_F(Homestead, APotatoGrowsToHarvestOnTheWaterAndFertiliserItAsksFor) {
    const ItemInfo& seed = *GameConfig::getItemInfo(PotatoSeed);
    const int plot = build(Plot, Site);
    game.give(PotatoSeed);
    const ItemPtr bottle = game.give(Water);
    game.give(Fertiliser);
    game.use(plot);
    game.tap("btn_plant");
    game.tapSlot("sc_select", PotatoSeed);
    ASSERT_TRUE(game.shows("s_plant_ok"));
    game.screenshot("potato_planted");

    // A plot is planted with its water and fertiliser, so its menu offers neither yet: what the player
    // reads must send him to the plot's signs, not to a chore he cannot do.
    game.use(plot);
    EXPECT_FALSE(isShown("btn_watering") || isShown("btn_fertilizer"));
    game.tap("PanelClickClose");
    for (const std::string& told : {GameConfig::getStr("s_plant_ok"), seed.desc, bottle->info()->desc}) {
        EXPECT_THAT(told, testing::HasSubstr("亮起水滴")) << told;
    }

    // Days go by. The bag was emptied, so the nights are cold: the player's health is not what this is
    // about. The last minutes go by in play, so that the messages of the hours skipped have faded.
    const int planted = data.getFarmData(plot)->plantTime;
    const auto liveUntil = [&](int minute) {
        constexpr int InPlay = 8;
        while (data.getGameTime() < planted + minute - InPlay) {
            game.skipMinutes(std::min(MinutesPerHour, planted + minute - InPlay - data.getGameTime()));
            data.playerData.hp = data.getMaxHP();
        }
        game.waitFor(
            "the minute", [&] { return data.getGameTime() >= planted + minute; }, InPlay + 1);
    };
    liveUntil(seed.p1() - 1);
    EXPECT_FALSE(isShown("imgWater"));
    liveUntil(seed.p1());
    EXPECT_TRUE(isShown("imgWater"));
    game.screenshot("potato_thirsty");
    const int sips = bottle->durable;
    useMenu(plot, "btn_watering");
    EXPECT_TRUE(game.shows("s_plantwater_ok"));
    EXPECT_EQ(bottle->durable, sips - 1);
    EXPECT_FALSE(isShown("imgWater"));

    liveUntil(seed.p2());
    EXPECT_TRUE(isShown("imgFertilizer"));
    useMenu(plot, "btn_fertilizer");
    EXPECT_TRUE(game.shows("s_plantfertilizer_ok"));
    EXPECT_EQ(data.getItemCount(Fertiliser), 0);
    EXPECT_FALSE(isShown("imgFertilizer"));

    liveUntil(seed.p0() - 1);
    game.use(plot);
    EXPECT_TRUE(game.isOpen(UIPanelType::Farm));
    game.tap("PanelClickClose");
    liveUntil(seed.p0());
    game.wait(1.1f);
    game.screenshot("potato_ripe");
    game.use(plot);
    EXPECT_TRUE(game.shows("s_harvest_ok"));
    EXPECT_EQ(data.getItemCount(Potato), seed.p5());
    EXPECT_EQ(textOf("txt_name"), "");
}

// A crop that says it ripens in three days does so three days after planting, however many of those hours he
// sleeps: he plants in the afternoon and sleeps through the camp bed's longest sleeps until the three days are up.
TEST_F(Homestead, ACropRipensThroughTheHoursHeSleeps) {
    constexpr int CampBed = 1031;
    const ItemInfo& seed = *GameConfig::getItemInfo(PotatoSeed);
    game.skipToHour(14);
    const int plot = build(Plot, Site);
    game.give(PotatoSeed);
    game.use(plot);
    game.tap("btn_plant");
    game.tapSlot("sc_select", PotatoSeed);
    ASSERT_TRUE(game.shows("s_plant_ok"));
    const int planted = data.getFarmData(plot)->plantTime;

    GameConfig::cancelSleepProbability = 0;
    while (data.getGameTime() < planted + seed.p0()) {
        data.playerData.m_stateSleepy = 1500;
        data.playerData.hunger = data.playerData.thirsty = 100;
        data.playerData.hp = data.getMaxHP();
        game.use(CampBed);
        game.waitForPanel(UIPanelType::Save);
        game.tap("btn_tmmax");
        game.tap("btn_sleep");
        game.waitForPanel(UIPanelType::Sleep);
        game.waitFor(
            "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 20);
        game.wait(1.1f);
    }
    const int grown = data.getGameTime() - planted;
    game.walkTo(Site - Forward * 2.0f);
    game.wait(1.1f);
    game.screenshot("potato_slept_through");
    EXPECT_EQ(textOf("txt_state"), format("{0}/{1}天", grown / MinutesPerDay, seed.p0() / MinutesPerDay))
        << grown << " minutes after planting";
    game.use(plot);
    EXPECT_TRUE(game.shows("s_harvest_ok")) << grown << " minutes after planting";
    EXPECT_EQ(data.getItemCount(Potato), seed.p5());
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
    waitForMessage("装满了2个水瓶");
    EXPECT_EQ(data.getItemCount(Water), 3);
    EXPECT_TRUE(game.shows("瓶装水 +2")) << "two bottles filled at once are said as one count";
    EXPECT_FALSE(game.shows("瓶装水 +1"));
    EXPECT_TRUE(game.shows("空瓶 -2"));
    data.playerData.thirsty = 10;
    useMenu(Well, "btn_drink");
    waitForMessage("s_welldrink_ok");
    EXPECT_GT(data.playerData.thirsty, 90);
}

// The camp's rain barrel, empty, says so the moment drinking or filling is chosen, with no progress bar that runs
// for nothing; and what it says is true to the weather: in rain, before it has caught any, it is filling.
TEST_F(Homestead, AnEmptyRainBarrelSaysSoAtOnce) {
    constexpr int CampBarrel = 1027;
    data.playerData.thirsty = 20;
    game.give(EmptyBottle);
    const struct {
        enumWeatherType weather;
        const char* button;
        std::string says;
    } cases[] = {
        // Each time a barrel never looked at before, in heavy rain and in the dry.
        {enumWeatherType::heavyrain, "btn_drink", "s_bucket_raining"},
        {enumWeatherType::heavyrain, "btn_fill", "s_bucket_raining"},
        {enumWeatherType::sunny, "btn_drink", "s_bucketdrink_fail"},
        {enumWeatherType::sunny, "btn_fill", "s_fillbottleBucket_fail_e"},
    };
    for (const auto& [weather, button, says] : cases) {
        data.playerData.m_weather = weather;
        data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
        data.playerData.m_lastRainTime = data.isRain() ? data.getGameTime() : 0;
        data.getOPIconData(CampBarrel, true)->lastSec = 0;
        game.use(CampBarrel);
        game.tap(button);
        runFrames(2);
        EXPECT_TRUE(game.shows(says)) << button << " in weather " << static_cast<int>(weather);
        EXPECT_FALSE(game.isOpen(UIPanelType::PickProgress)) << button;
        game.wait(3);
    }
    EXPECT_EQ(data.getItemCount(Water), 0);
    EXPECT_LT(data.playerData.thirsty, 30);
}

/// How high above its foot a bucket's water is drawn; 0 when none is. Water is the palette's colour "water".
float waterDrawnIn(int bucket) {
    constexpr Texture::Pixel WaterColour{0x54, 0x88, 0x96, 0xff};
    const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, bucket);
    if (!point) throw std::runtime_error("the bucket is not in the world");
    float level = 0;
    for (const Ref<MeshRenderer> renderer : point->object().getAllInChildren<MeshRenderer>()) {
        if (!renderer->object().isActive() || !renderer->mesh()) continue;
        for (const Mesh::Part& part : renderer->mesh()->parts()) {
            for (const Mesh::Vertex& corner : part.vertices) {
                const Texture::Pixel c = corner.color;
                if (c.r != WaterColour.r || c.g != WaterColour.g || c.b != WaterColour.b) continue;
                level = std::max(level, renderer->object().toWorld(corner.position).y - point->object().position().y);
            }
        }
    }
    return level;
}

// The camp's rain barrel is drawn as full as it is: dry, no water shows; filled by rain, it shows brim-full; each
// bottle drawn from it lowers it.
TEST_F(Homestead, ARainBarrelIsDrawnAsFullAsItIs) {
    constexpr int CampBarrel = 1027;
    constexpr float Brim = 0.78f;
    game.walkTo(CampBarrel);
    game.wait(1);
    EXPECT_EQ(waterDrawnIn(CampBarrel), 0) << "never looked at, it has caught no rain";
    game.give(EmptyBottle);
    game.use(CampBarrel);
    game.tap("btn_fill");
    waitForMessage("s_fillbottleBucket_fail_e");
    game.screenshot("rain_barrel_dry");
    EXPECT_EQ(waterDrawnIn(CampBarrel), 0);

    game.skipMinutes(10);
    data.playerData.m_lastRainTime = data.getGameTime();
    game.wait(1);
    EXPECT_NEAR(waterDrawnIn(CampBarrel), Brim, 0.02f) << "after rain";
    game.screenshot("rain_barrel_full");
    game.use(CampBarrel);
    game.tap("btn_fill");
    game.waitFor("a full bottle", [&] { return data.getItemCount(Water) == 1; });
    game.wait(1);
    const int portions = GameConfig::Buchet2Bottle;
    EXPECT_NEAR(waterDrawnIn(CampBarrel), Brim * (portions - 1) / portions, 0.02f) << "one bottle drawn";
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
