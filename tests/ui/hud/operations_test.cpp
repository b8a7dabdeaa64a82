/*
 * Plays through what the main screen's buttons do for things in reach: signposts, crates, wells,
 * plots, gates and the motorbike. Most tests put a thing in reach through the fixture, tap its
 * operation button, then close the panel with a chosen result or let the timed action run out.
 * Outcomes are read from toasts, from which panels are open and from the game data. The riding
 * tests go to the camp's real motorbike instead, because they need its stored data.
 */
#include "engine/render/material.h"
#include "hud_test.h"
#include "support/scenery.h"
#include "world/player/player_input.h"

namespace test::hud {
namespace {

using Kind = OperationIconType;

/// Closes the panel as a choice in it would.
void answer(UIPanelType type, int result) {
    // The result goes into m_return before close(), so that the panel closes with this choice and
    // not with an earlier value. The two frames afterwards let the consequences appear before the
    // test looks.
    const Ref<UIPanelBase> panel = UIManager::inst().findOpen(type);
    panel->m_return = result;
    panel->close();
    runFrames(2);
}

// Looks the bike up by map and type, so the tests do not depend on its row id. It throws if there
// is none, since a reference cannot say "not found"; the result refers into the shared config
// table.
const MapObjInfo& campMotorbike() {
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc == 1 && row.type == Kind::motorbike) return row;
    }
    throw std::runtime_error("the camp has no motorbike");
}

// Three of the buttons lead to the same Actor panel, so each round has to close its panel before
// the next one taps. The ASSERT stops the test when a panel is missing, because answer() would
// then have nothing to close.
TEST_F(MainScreen, ButtonsOpenTheirPanels) {
    using enum UIPanelType;
    const std::pair<const char*, UIPanelType> cases[] = {{"btn_setup", Pause}, {"btn_bag", Actor},
                                                         {"btn_task", Actor},  {"btn_map", Actor},
                                                         {"btn_build", Build}, {"btn_minimap", Map}};
    for (auto [button, panel] : cases) {
        game.tap(button);
        ASSERT_TRUE(game.isOpen(panel)) << button;
        answer(panel, 0);
    }
}

TEST_F(MainScreen, TappedThingKeepsItsButtonAndItsOperationRuns) {
    // Buttons are numbered from zero, so a single thing in reach leaves btn_opbtn1 hidden; the
    // signpost that comes second gets it.
    reach(Kind::save);
    EXPECT_FALSE(isShown("btn_opbtn1"));
    const auto signpost = reach(Kind::road, {1015});
    game.tap("btn_opbtn1");
    // The tapped thing becomes the first icon, yet button 1 still shows the signpost's picture:
    // the choice must not shuffle the buttons under the player's finger.
    EXPECT_EQ(OperationIconControl::FirstIcon(), signpost);
    EXPECT_EQ(part<Image>("btn_opbtn1/icon").picture(), signpost->getIcon());
    EXPECT_EQ(textOf("PanelRoad/txt_content"), tr("S_1015"));
    game.screenshot("signpost");
    game.tap("PanelRoad/PanelClickClose");

    // The entry is removed without an event, so the screen has not been told when the tap comes.
    // The tap must then hide the button and must not fall through to the save point.
    OperationIconControl::enterList.pop_back();
    game.tap("btn_opbtn1");
    EXPECT_FALSE(isShown("btn_opbtn1"));
    EXPECT_FALSE(game.isOpen(UIPanelType::Save));
}

TEST_F(MainScreen, SearchTakesTimeAndOffersOnlyWhatIsThere) {
    constexpr int Crate = 999001, TrainingSupplies = 10;
    reach(Kind::box, {TrainingSupplies, -1, 0}, Crate);
    game.tap("btn_opbtn0");
    // Pushing the stick during the search cancels it, so even after two seconds no Pick panel may
    // open.
    drag("joybg", {80, 0});
    game.wait(2);
    EXPECT_FALSE(game.isOpen(UIPanelType::Pick)) << "moving breaks the search off";

    game.tap("btn_opbtn0");
    game.waitForPanel(UIPanelType::Pick);
    answer(UIPanelType::Pick, 0);

    game.tap("btn_opbtn0");
    // The crate is emptied while the search is running. What it holds is therefore judged again
    // when the search ends, which gives S_1015; the next tap finds it empty from the start and
    // answers s_Emptybox without any wait.
    data.boxTakeItemAll(Crate);
    game.wait(1.7f);
    expectToast("S_1015");
    game.tap("btn_opbtn0");
    expectToast("s_Emptybox");
}

TEST_F(MainScreen, WellRefusesAtOnceOrServesAfterAWhile) {
    constexpr int Drink = 1, Fill = 2;
    reach(Kind::well);
    // Opens the well's menu through the operation button and closes it with the given choice, 1 to
    // drink and 2 to fill.
    const auto choose = [&](int choice) {
        game.tap("btn_opbtn0");
        answer(UIPanelType::Well, choice);
    };
    // The value runs against its name: at ThirstyMax the player needs no water and is refused, and
    // a drink taken at 50 brings it back up to the maximum.
    data.playerData.thirsty = data.attrib.ThirstyMax;
    // Keeps a passing minute from changing the thirst that is compared exactly below.
    data.mPause = true;
    choose(Drink);
    expectToast("s_welldrink_fail");
    choose(Fill);
    expectToast("s_fillbottle_fail");

    // Both refusals above came at once; the two that succeed need 1.7 seconds of waiting. Filling
    // uses the empty bottle given just before it and yields one Water.
    data.playerData.thirsty = 50;
    choose(Drink);
    game.wait(1.7f);
    EXPECT_EQ(data.playerData.thirsty, data.attrib.ThirstyMax);
    game.give(EmptyBottle);
    choose(Fill);
    game.wait(1.7f);
    EXPECT_EQ(data.getItemCount(Water), 1);
}

TEST_F(MainScreen, RipePlotIsHarvestedWithoutItsMenu) {
    constexpr int Plot = 999002;
    const ItemPtr seed = game.give(PotatoSeed);
    const ItemInfo& crop = *seed->info();
    ASSERT_EQ(data.plant(Plot, seed->id), FarmDone);
    // The point carries the same id as the plot sown above, which ties the button to that crop.
    reach(Kind::farm, {}, Plot)->canMove = true;
    // The crop is not ripe yet, so this tap brings up the menu, which is closed with 0 to choose
    // nothing.
    game.tap("btn_opbtn0");
    answer(UIPanelType::Farm, 0);

    // Moves the clock on by the seed's p0, its growing time. The tap then harvests at once: p5
    // pieces of item p4 land in the bag and no menu opens.
    data.playerData.gameTime += crop.p0();
    game.tap("btn_opbtn0");
    EXPECT_FALSE(game.isOpen(UIPanelType::Farm));
    EXPECT_EQ(data.getItemCount(crop.p4()), crop.p5());
}

TEST_F(MainScreen, GateIsNamedWhileInReachAndLeadsThroughAnOpeningIris) {
    // The name panel opens by itself on coming into reach and closes on leaving. With these
    // parameters the gate has no known map to name, so it reads "未知".
    reach(Kind::mapGate, {0, 777, 1});
    EXPECT_EQ(textOf("PanelMapGate/txt_context"), "未知");
    leave();
    EXPECT_FALSE(game.isOpen(UIPanelType::MapGate));

    reach(Kind::mapGate, {3, 3, 1});
    EXPECT_EQ(textOf("PanelMapGate/txt_context"), GameConfig::getMapName(3));
    // The name panel is only a label, so it must not hold the player still.
    EXPECT_FALSE(UIManager::isLockPlayer);
    game.screenshot("hud_gate");
    game.tap("btn_opbtn0");

    game.waitForPanel(UIPanelType::SceneEnterHole);
    game.wait(0.5f);
    // Half the diagonal is the radius at which a circle from the centre reaches the corners. On a
    // 1024 by 768 panel the diagonal is 1280, so the full radius is 640 and half a second in,
    // _maxval should be near 320.
    const float uncovering = glm::length(part<Rect>("PanelSceneEnterHole").size()) / 2;
    EXPECT_NEAR(part<Image>("PanelSceneEnterHole/cover").material->getFloat("_maxval") / uncovering, 0.5f, 0.04f);
    game.screenshot("iris");
    game.waitForMap();
    game.wait(0.2f);
    EXPECT_FALSE(game.isOpen(UIPanelType::SceneEnterHole));
    EXPECT_EQ(textOf("text_map"), GameConfig::getMapName(3));
    EXPECT_FALSE(isShown("btn_build"));
    EXPECT_TRUE(PlayerInput::moveJoy && PlayerInput::attackJoy) << "the old screen's exit left the new sticks alone";
}

TEST_F(MainScreen, ADeathWhileTheNextMapLoadsIsShownOnThatMap) {
    GameMessage::inst().dispatchEvent(GameMessage::EventChangeMap, 3, 0);
    game.waitForPanel(UIPanelType::Load);
    // The player dies while the Load panel is up, so the death has to be kept until the new map
    // stands. The five seconds below give the death panel time to bring up btn_reload.
    data.die();
    game.waitForMap();
    game.wait(5);
    game.tap("btn_reload");
    game.waitForMap();
    EXPECT_FALSE(data.isDead());
}

TEST_F(MainScreen, RiderHasHisOwnControlsAndIsOfferedGatesOnly) {
    const int bike = campMotorbike().id;
    game.teleportTo(bike);
    // The first parameter is the bike's fuel. An empty tank makes the low fuel toast certain
    // later, and as no oil can is carried the attempt to fill it is refused.
    data.getOPIconData(bike, true)->m_param[0] = 0;
    game.use(bike);
    game.screenshot("motorbike_menu");
    game.tap("btn_oil");
    expectToast("s_filloil_fail_0");

    game.use(bike);
    game.tap("btn_geton");
    game.waitFor("the ride", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    EXPECT_FALSE(isShown("joybg"));
    expectToast("s_motorbikelow");
    // During the ride rideData is the bike's record. Half of motorOilMax must show as 0.5 on the
    // gauge.
    data.rideData->m_param[0] = GameConfig::motorOilMax / 2;
    game.wait(1.5f);
    EXPECT_NEAR(part<Slider>("slider_motor_oil").value(), 0.5f, 0.01f);

    // On the bike a save point gets no button at all, while a gate does. This gate then turns the
    // rider away with a toast.
    reach(Kind::save);
    EXPECT_FALSE(isShown("btn_opbtn0"));
    reach(Kind::mapGate, {5, 5, 3});
    game.screenshot("hud_riding");
    game.tap("btn_opbtn0");
    expectToast("s_noallowmotorenter");
    leave();

    // Remembers where the left steering pad stood. After the exchange the right pad must stand
    // there, within one unit, and the choice must be kept in the data.
    const Vec3 steering = Target("m_motor_l").get().position();
    game.tap("btn_motor_exchange");
    game.wait(0.7f);
    EXPECT_LT(glm::distance(Target("m_motor_r").get().position(), steering), 1);
    EXPECT_TRUE(data.motorUIRight());

    game.tap("btn_motor_off");
    EXPECT_TRUE(canTap("joybg"));
    game.waitFor("getting off", [&] { return !game.player().isRide(); });
}

TEST_F(MainScreen, ARiderWalledInOnBothSidesStaysOnTheBike) {
    const int bike = campMotorbike().id;
    game.teleportTo(bike);
    game.use(bike);
    game.tap("btn_geton");
    game.waitFor("the ride", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    const Object& rider = game.player().object();
    // Puts a wall 0.9 to the left and to the right of the rider. Both sides have to be blocked,
    // because one free side would be enough to get off; Layer_wall makes the boxes count as
    // obstacles.
    for (float side : {-1.0f, 1.0f}) {
        makeBox("wall", rider.position() + rider.right() * (0.9f * side) + Up, {0.3f, 2, 0.3f})
            ->object()
            .setLayer(GameConfig::Layer_wall);
    }
    runFrames(2);
    game.tap("btn_motor_off");
    expectToast("s_getoff_block");
    // Waits on after the refusal, so that a dismount that came late would still be caught.
    game.wait(1);
    EXPECT_TRUE(game.player().isRide());
    EXPECT_FALSE(isShown("joybg"));
}

TEST_F(MainScreen, RideThatDoesNotBeginLeavesTheWalkingControls) {
    // Announces a ride although no bike was used. No ride follows, so the walking stick must be
    // usable again a few frames later.
    GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGeton);
    runFrames(3);
    EXPECT_TRUE(canTap("joybg"));
}

}  // namespace
}  // namespace test::hud
