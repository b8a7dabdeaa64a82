/*
 * Drives the panel that loads a map and the panel that reloads a weapon, both of which show their
 * progress on the object named "slider". A test fills small tables or starts a small game, opens
 * the panel, lets frames pass, and compares what callbacks, slider and game data show. Loading is
 * waited for by condition, while reloading is stepped by measured seconds.
 */
#include "support/app/panel_test.h"
#include "support/core/small_game.h"
#include "support/core/tables.h"
#include "ui/framework/panel_load.h"

using namespace game;
using namespace test;
using testing::ElementsAre;

namespace {

using Progress = PanelTest;

float barValue() { return Target("slider").get().get<Slider>()->value(); }

TEST_F(Progress, MapLoadsThenItsCreaturesThenReports) {
    loadTable("mapinfo", "id,src,name \n 77,2,旧农场");
    loadTable("mon", "id,src \n 5,101");
    // The two rows share creature 5, so 5|7 and 5|9 name three different ones: 5, 7 and 9.
    loadTable("mongen", "id,mapId,monsterId \n 1,77,5|7 \n 2,77,5|9");
    std::vector<std::string> heard;
    for (int id : {GameMessage::EventLoadMapBegin, GameMessage::EventLoadMapEnd})
        GameMessage::inst().addEventListener(id, &heard,
                                             [&](int id, const EventData&) { heard.push_back(std::to_string(id)); });

    PanelLoad::loadSceneAsync(GameConfig::GetMapInfo(77), [&](const std::string& scene) { heard.push_back(scene); },
                              {});
    std::vector<float> values;
    // The comma operator samples the bar at every poll before the end condition is tested, so the
    // last value is taken when the third entry has been heard.
    ASSERT_TRUE(waitUntil([&] { return values.push_back(barValue()), heard.size() == 3; }));
    EXPECT_THAT(heard, ElementsAre("30002", "map2", "30003"));
    EXPECT_EQ(Scenes::activeName(), "map2");
    EXPECT_TRUE(std::ranges::is_sorted(values));
    // One equal step for each of the three creatures.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    ASSERT_GE(values.size(), 4u);
    // Read backwards, end[0] is the final value. The loop compares end[1] - end[2] and end[2] -
    // end[3] with the last step, hence the demand for four distinct values.
    const auto end = values.rbegin();
    EXPECT_EQ(end[0], 1);
    for (int i : {1, 2}) EXPECT_NEAR(end[i] - end[i + 1], end[0] - end[1], 0.001f);
    look("loading");
}

TEST_F(Progress, MapThatCannotBeLoadedSaysSoAndLeadsAway) {
    loadTable("mapinfo", "id,src \n 77,77");
    // Map 77 has a row but its scene cannot be loaded, while 78 has no row at all. Both must end
    // in the same message.
    for (int map : {77, 78}) {
        int failures = 0;
        PanelLoad::loadSceneAsync(
            GameConfig::GetMapInfo(map), [](const std::string&) { FAIL(); }, [&] { ++failures; });
        ASSERT_TRUE(waitUntil([] { return isOpen(UIPanelType::Confirm); }, 5));
        EXPECT_EQ(textOf("txt_content"), tr("s_loadmap_fail"));
        // The failure callback waits for the player's answer: none before the tap on btn_ok, one
        // after it.
        EXPECT_EQ(failures, 0);
        runFrames();
        tap("btn_ok");
        EXPECT_EQ(failures, 1);
    }
}

TEST_F(Progress, ReloadRefillsOnlyWhenItRunsToItsEnd) {
    small::startGame();
    small::wear(small::Pistol);
    small::give(small::Cartridge, 30);
    const ItemPtr pistol = data.weaponInHand();
    const struct {
        std::function<void()> halfway;
        int rounds;
    } cases[] = {
        {[&] { data.cancelLoadAmmo(); }, 0}, {[] { UIManager::inst().clear(); }, 0}, {[] { look("reload"); }, 10}};
    for (const auto& [halfway, rounds] : cases) {
        pistol->np0 = 0;
        open(UIPanelType::LoadAmmo, {2.0f});
        // One second of two is half the bar. The further 1.1 seconds pass the end at 2, so the
        // third case has finished by then.
        runSeconds(1);
        EXPECT_NEAR(barValue(), 0.5f, 0.03f);
        EXPECT_FALSE(UIManager::isLockPlayer);
        halfway();
        runSeconds(1.1f);
        EXPECT_FALSE(isOpen(UIPanelType::LoadAmmo));
        EXPECT_EQ(pistol->np0, rounds);
    }
}

TEST_F(Progress, ReloadWithoutALengthTakesAsLongAsTheLastOne) {
    small::startGame();
    const struct {
        PanelArgs args;
        float seconds;
    } cases[] = {{{}, 1}, {{3.0f}, 3}, {{}, 3}};
    // The order matters: the third case passes no length and must inherit the 3 seconds of the
    // second.
    for (const auto& [args, seconds] : cases) {
        open(UIPanelType::LoadAmmo, args);
        runSeconds(seconds - 0.1f);
        EXPECT_TRUE(isOpen(UIPanelType::LoadAmmo)) << seconds;
        runSeconds(0.2f);
        EXPECT_FALSE(isOpen(UIPanelType::LoadAmmo)) << seconds;
    }
}

}  // namespace
