/*
 * Compares what the main screen shows with the game data behind it: bars, clock, condition badges,
 * quick slots, tide, tasks, minimap and target marker. A test changes the data directly or through
 * a tap, lets frames or seconds pass, then reads the widgets by name and takes the toasts shown
 * meanwhile. Taking toasts removes them, so a call without an expectation clears what the setup
 * caused. The last test fills the screen as far as it can and looks for controls that overlap.
 */
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "hud_test.h"
#include "ui/hud/panel_main.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"

namespace test::hud {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(MainScreen, BarsFollowTheVitalsAndAnnounceGainsFlaggedLossesAndLowValues) {
    // The flag decides whether a loss is announced: this one is silent, the 10 of water below are
    // not. A gain is announced without any flag.
    data.decHunger(30, false);
    EXPECT_THAT(takeToasts(), IsEmpty());
    data.addHunger(5);
    data.decThirsty(10, true);
    EXPECT_THAT(takeToasts(), ElementsAre("饱食+5", "饮水-10"));
    // The factor 1.0f keeps the division from being done in whole numbers.
    EXPECT_FLOAT_EQ(part<Slider>("Slider_hunger").value(), 1.0f * data.playerData.hunger / data.attrib.HungerMax);

    // Takes away all but 10 points. The loss is unflagged, so the single toast expected is the
    // warning of low health.
    data.decHp(data.playerData.hp - 10, false);
    EXPECT_THAT(takeToasts(), ElementsAre(tr("S_1005")));
    EXPECT_FLOAT_EQ(part<Slider>("Slider_hp").value(), 10.0f / data.getMaxHP());
    EXPECT_EQ(part<Image>("bg_blood").alpha(), 1);
    // The red veil is a flash: full at the moment of the loss, gone 0.3 seconds later.
    game.wait(0.3f);
    EXPECT_EQ(part<Image>("bg_blood").alpha(), 0);

    data.playerData.strength = 0;
    // Set by hand together with the empty strength, to bring the warning on without running the
    // player tired.
    data.m_strengthLowTime = 5;
    game.wait(0.5f);
    EXPECT_GT(part<Image>("Slider_strength/track").alpha(), 0);
    data.playerData.strength = 50;
    runFrames(2);
    EXPECT_EQ(part<Image>("Slider_strength/track").alpha(), 0);
}

// Health lost to an empty food bar or water bottle says why: that bar's icon flashes red as the health bar drops.
TEST_F(MainScreen, HealthLostToHungerOrThirstFlashesItsIcon) {
    constexpr float Longest = 40;
    for (const bool thirst : {false, true}) {
        const char* icon = thirst ? "img_thirstyicon" : "img_hungericon";
        // Fills both bars before emptying one, so that the health lost can come from that one
        // alone. The second round would otherwise start with hunger still at its lowest.
        data.resetThirsty();
        data.addHunger(data.attrib.HungerMax);
        thirst ? data.decThirsty(1000, false) : data.decHunger(1000, false);
        const int health = data.playerData.hp;
        // Returns as soon as health drops, while the icon is still red; a fixed wait could miss a
        // flash that is over within half a second.
        game.waitFor(
            "a loss of health", [this, health] { return data.playerData.hp < health; }, Longest);
        const Color flashed = part<Image>(icon).color();
        EXPECT_GT(flashed.r, 2 * flashed.g) << icon;
        game.wait(0.5f);
        EXPECT_GT(part<Image>(icon).color().g, 0.9f) << icon << " is white again";
    }
}

TEST_F(MainScreen, ClockNeedsAWatchAndWarnsOfDuskTwice) {
    game.skipToHour(16);
    // Without a watch the text names the part of the day. With one it gives figures.
    EXPECT_EQ(textOf("text_tm"), GameConfig::getTimeTitle(16));
    game.give(Watch);
    takeToasts();
    int warnings = 0;
    // Goes minute by minute and takes the toasts after each, so that no warning is lost between
    // two looks. The 125 minutes run from 16:00 to just past 18:00.
    for (int minute = 0; minute < 125; ++minute) {
        game.skipMinutes(1);
        warnings += std::ranges::count(takeToasts(), tr("S_1009"));
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(textOf("text_tm"), "18:0");
    EXPECT_NE(part<Text>("text_tm").color(), Color());
}

TEST_F(MainScreen, ConditionHasABadgeThatExplainsItUntilTheNextTouchOrKey) {
    data.mPause = true;
    data.setStatus(StatusType::fever, true);
    expectToast("s_status_10");
    game.wait(1.6f);
    // Two ways to close the tip, tried in turn on the same badge: a touch away from it and a key.
    const std::function<void()> dismissals[] = {[] { tapAt({900, 400}); }, Input::pressKey};
    for (const auto& dismiss : dismissals) {
        game.tap("statusicon_10");
        game.wait(0.2f);
        EXPECT_EQ(textOf("PanelStateTips/txt_context"), tr("s_statusinfo_10"));
        game.screenshot("hud_condition");
        dismiss();
        runFrames(2);
        EXPECT_FALSE(game.isOpen(UIPanelType::StateTips));
    }

    // The pooled badge must forget the fever.
    data.setStatus(StatusType::fever, false);
    EXPECT_FALSE(isShown("statusicon_10"));
    game.wait(0.5f);
    data.setStatus(StatusType::cold, true);
    game.wait(1.6f);
    game.tap("statusicon_5");
    EXPECT_EQ(textOf("PanelStateTips/txt_context"), tr("s_statusinfo_5"));
}

TEST_F(MainScreen, QuickSlotUsesItsStackAndRestsAMoment) {
    data.setQuickItem(1, game.give(Can, 2)->id);
    // The slot shows icon and count of the stack: x2, x1 after the first meal, then neither icon
    // nor text once the stack is used up.
    EXPECT_TRUE(showsIconOf("btn_quick1/icon", Can));
    EXPECT_EQ(textOf("btn_quick1"), "x2");

    data.playerData.hunger = 1;
    game.tap("btn_quick1");
    EXPECT_EQ(textOf("btn_quick1"), "x1");
    EXPECT_FALSE(part<Button>("btn_quick1").isInteractable());
    game.wait(0.3f);
    EXPECT_TRUE(part<Button>("btn_quick1").isInteractable()) << "a meal rests its slot no longer than a tap does";
    game.tap("btn_quick1");
    EXPECT_FALSE(isShown("btn_quick1/icon"));
    EXPECT_EQ(textOf("btn_quick1"), "");

    // A quick slot need not hold food: using the map opens its panel.
    data.setQuickItem(0, game.give(TownMap)->id);
    game.tap("btn_quick0");
    EXPECT_TRUE(game.isOpen(UIPanelType::Map));
}

TEST_F(MainScreen, OverloadIsRemindedOfUntilItIsPutDownAndForbidsRolling) {
    // Stones for about twice the weight the player can bear, so the result does not hang on what
    // he already carries.
    game.give(Stone, 2 * data.attrib.weight / GameConfig::getItemInfo(Stone)->weight);
    runFrames(2);
    expectToast("s_weightalert");
    game.tap("btn_roll");
    expectToast("s_rollfail_0");
    game.wait(10);
    expectToast("s_weightalert");

    data.delItem(Stone, data.getItemCount(Stone), false);
    // Longer than the 10 seconds within which the reminder came back above, so silence here means
    // that it has stopped.
    game.wait(11);
    EXPECT_THAT(takeToasts(), testing::Not(Contains(tr("s_weightalert"))));
    game.tap("btn_roll");
    EXPECT_EQ(game.player().AnimState(), EPS_ROLL);
}

TEST_F(MainScreen, TideCountdownCountsHoursRoundedUpAndDaysByTheDate) {
    // Beyond 1440 minutes the count is in days, by midnights passed and not by lengths of 24
    // hours. From 1439, 9121 minutes lead to 10560, which is in day 7, and 7 - 0 is 7. A minute
    // later the same moment is 9120 away, but the present is in day 1, so 7 - 1 is 6.
    const struct {
        int now, tide, minutes;
        const char* key;
        int shown;
    } cases[] = {{600, 0, 1441, "s_tidebegintime0", 1},             // 10:00, the tide at 10:01 tomorrow
                 {1439, 0, 6 * 1440 + 481, "s_tidebegintime0", 7},  // 23:59, the tide at 08:00 of the 7th day on
                 {1440, 0, 6 * 1440 + 480, "s_tidebegintime0", 6},  // a minute later the date has turned
                 {1440, 0, 1920, "s_tidebegintime0", 1},            // 00:00, the tide at 08:00 tomorrow
                 {600, 0, 1440, "s_tidebegintime1", 25},
                 {600, 1, 61, "s_tideendtime", 2},
                 {600, 1, 60, "s_tideendtime", 1}};
    for (auto [now, tide, minutes, key, shown] : cases) {
        // The countdown is worked out from these three values on each call, so no frame has to
        // pass before it is read.
        data.playerData.gameTime = now;
        data.tideNum = tide;
        data.tideTime = minutes;
        EXPECT_EQ(PanelMain::tideCountdown(), tr(key, shown)) << now << " " << minutes;
    }
}

TEST_F(MainScreen, TaskIsOnItsButtonButInTrainingOnABannerThatFliesThere) {
    GameConfig::loadTable("task", "id,title\n7,修好电台\n8,找到水井\n");
    data.setTask(7, 0);
    EXPECT_EQ(textOf("btn_task"), "修好电台");
    data.delTask(7);
    EXPECT_FALSE(isShown("btn_task/title"));

    data.playerData.gamemode = eGameMode::train;
    data.setTask(8, 0);
    game.wait(1);
    EXPECT_EQ(textOf("textNewTaskTitle"), "找到水井");
    EXPECT_FALSE(isShown("btn_task/title"));
    game.screenshot("hud_training");
    // By now, 4.5 seconds after the task was set, the banner must lie on the task button to within
    // one unit.
    game.wait(3.5f);
    EXPECT_LT(glm::distance(Target("textNewTaskTitle").get().position(), Target("btn_task").get().position()), 1);
}

TEST_F(MainScreen, TaskButtonFollowsAMapChangeAndAReload) {
    // The third task has an empty title. It is set first and stays to the end, so the button must
    // pass over it both while 9007 is there and after 9007 is gone.
    GameConfig::loadTable("task", "id,title\n9007,修好电台\n9008,找到水井\n20000001,\n");
    data.setTask(20000001, 0);
    data.setTask(9007, 0);
    // Saved before 9008 is added, so the reload has to bring back 9007 as the task shown. A button
    // that kept its text from before the reload would still show 9008.
    game.save();
    data.setTask(9008, 0);
    GameMessage::inst().dispatchEvent(GameMessage::EventReload);
    game.waitForMap();
    EXPECT_EQ(textOf("btn_task"), "修好电台");

    game.travelTo(3);
    data.delTask(9007);
    EXPECT_FALSE(isShown("btn_task/title"));
}

TEST_F(MainScreen, MinimapKeepsThePlayerInItsMiddleAndShowsHisMarks) {
    const MapInfo& map = *GameConfig::GetMapInfo(1);
    game.steer(Right, 1);
    const Vec2 offCentre = Vec2(game.position().x - map.centerx, game.position().z - map.centery);
    // Marks are placed in map units, so the distance from the map's centre in the world is scaled
    // by the picture's height over the map's height. The mark then falls where the player stands.
    const int mark = data.addMapMark(offCentre * part<Rect>("img_map").height() / map.height, 1);
    runFrames(2);
    const std::string markName = format("mark_{0}", mark);
    // The mark is at the player's own spot, so on the minimap it must coincide with his arrow,
    // wherever the picture has been shifted to.
    EXPECT_LT(glm::distance(Target(markName).get().position(), Target("map_ok").get().position()), 1);
    EXPECT_GT(glm::dot(Target("map_ok").get().up(), Target("btn_minimap/turn").get().right()), 0.99f)
        << "the arrow points east on the minimap";

    data.removeMapMark(mark);
    runFrames(1);
    EXPECT_FALSE(Target(markName).find());
}

TEST_F(MainScreen, MarkerSitsOnTheTargetUntilItDies) {
    const Ref<MonsterBase> walker = Monster::create(105, game.position() + Forward * 1.2f, Quat());
    // The target is set by hand, so the test does not depend on how the player picks one.
    game.player().m_targetMon = walker;
    runFrames(1);
    ASSERT_TRUE(isShown("img_aim"));
    // The marker aims one unit above the creature's feet. Depth is dropped before comparing, as
    // just the place on the screen counts.
    const Vec3 chest = Camera::main()->worldToScreenPoint(walker->object().position() + Up);
    EXPECT_LT(glm::distance(Vec2(Target("img_aim").get().position()), Vec2(chest)), 8);
    walker->kill();
    runFrames(1);
    EXPECT_FALSE(isShown("img_aim"));
}

TEST_F(MainScreen, HiddenScreenTakesNoTaps) {
    const Ref<UIPanelBase> screen = UIManager::inst().findOpen(UIPanelType::Main);
    screen->hide();
    game.wait(1);
    // Hidden, the screen must not merely be out of sight: the interface found at the button's
    // position has to be none at all.
    EXPECT_FALSE(interfaceAt(Target("btn_bag").get().position()));
    screen->show();
    game.wait(1);
    EXPECT_TRUE(canTap("btn_bag"));
}

TEST_F(MainScreen, FullestScreenHasNoOverlapAtAnySize) {
    game.travelTo(4);
    game.skipToHour(22);
    leave();
    equip(Pistol);
    equip(Flashlight);
    for (int item : {Cartridge, Grenade, Battery, Watch}) game.give(item, 3);
    // Fills slots 0 to 3 in the order of the list, one item for each.
    for (int slot = 0; int item : {Can, Water, Bandage, Axe}) data.setQuickItem(slot++, game.give(item)->id);
    data.mPause = true;
    // Starts at 1 and goes through all the later conditions, for the longest possible row of
    // badges.
    for (int status = 1; status < PlayerData::StatusCount; ++status) data.setStatus(StatusType(status), true);
    for (auto kind : {OperationIconType::box, OperationIconType::save, OperationIconType::make}) reach(kind);
    data.decHp(35, false);
    GameConfig::loadTable("task", "id,title\n7,去青石镇找到电台的电子管\n");
    data.setTask(7, 0);
    data.decThirsty(50, false);
    data.getEquipmentItem(Flashlight)->np0 = 250;
    game.tap("flashlightswitch");
    takeToasts();
    game.wait(2);
    EXPECT_EQ(textOf("txt_tideMsg"), tr("s_tideaway", GameConfig::getMapName(4), PanelMain::tideCountdown()));
    // These two are switched on by hand, so that they take part in the comparison whatever the
    // situation would show.
    Target("btn_build").get().setActive(true);
    Target("btn_help").get().setActive(true);

    for (auto [width, height] : {std::pair(1280, 720), {1920, 1080}, {2400, 1080}}) {
        Application::setScreenSize(width, height);
        runFrames(2);
        game.screenshot(format("hud_full_{0}", width));
        std::vector<Ref<Rect>> controls;
        for (Ref<Rect> rect : Target("PanelMain").get().getAllInChildren<Rect>()) {
            // Just what a finger can work is compared; pictures and texts may lie over one
            // another.
            if (rect->object().get<Control>() || rect->object().get<JoyStick>()) controls.push_back(rect);
        }
        for (Ref<Rect> a : controls) {
            for (Ref<Rect> b : controls) {
                // The area is made smaller by 1 on every side, so controls that merely touch do
                // not count as overlapping. A control is not held against itself.
                const bool apart = a == b || a->screenArea().grown(-1).within(b->screenArea()).isEmpty();
                EXPECT_TRUE(apart) << a->object().name() << " and " << b->object().name() << " at " << width;
            }
        }
    }
}

}  // namespace
}  // namespace test::hud
