/*
 * Drives the small activity panels directly, without the main screen: the tent and well menus,
 * farming, quick slots, the progress bar, fishing and a few that only have to close. standAt()
 * makes one point the only thing in reach before a panel opens, since the menus take their object
 * from there. Results come back through exit callbacks into answers, or as game events caught by
 * an EventLog.
 */
#include "support/app/panel_test.h"
#include "support/core/event_log.h"
#include "world/map/operation_icon_control.h"

using namespace game;
using namespace test;
using testing::ElementsAre;

namespace {

// Plot is the id that standAt() gives to its point whatever the type, and it is also the key under
// which the farm record is found.
constexpr int Plot = 100000001, PotatoSeed = 1501, CornSeed = 1502, Fertilizer = 1504, Bait = 1505, Rod = 2019;
constexpr int Can = 1114, Wood = 10001, RiverFish = 30;

struct Activities : PanelTest {
    static Ref<OperationIconControl> standAt(OperationIconType type) {
        const Ref<OperationIconControl> point = Object::create()->add<OperationIconControl>();
        point->id = Plot;
        point->type = type;
        // The frames run before the list is set, so that anything they add to it is replaced and
        // this point ends up alone in reach.
        runFrames(3);
        OperationIconControl::enterList = {point};
        return point;
    }
    // Opens a panel whose result is appended to answers, in the order in which panels close.
    void ask(UIPanelType type, PanelArgs args = {}) {
        open(type, std::move(args))->m_exitCallback = [this](int result) { answers.push_back(result); };
    }
    // Lists the button names in the menu's body in their order there, so a test checks both which
    // are offered and how they are arranged.
    static std::vector<std::string> offered() {
        std::vector<std::string> names;
        for (Ref<Button> button : Target("body").get().getAllInChildren<Button>())
            names.push_back(button->object().name());
        return names;
    }

    std::vector<int> answers;
};

TEST_F(Activities, MenusOfferWhatTheObjectAllowsAndReportTheChoice) {
    const auto point = standAt(OperationIconType::storage);
    point->canMove = point->canPickUp = true;
    for (const char* button : {"btn_putaway", "btn_move", "btn_open", "frame/PanelClickClose"}) {
        ask(UIPanelType::Tent);
        look("tent");
        tap(button);
    }
    for (const char* button : {"btn_drink", "btn_fill"}) {
        ask(UIPanelType::Well);
        look("well");
        tap(button);
    }
    // One result for each tap above, in order: put away 1, move 2, open 9, close 0, then drink 1
    // and fill 2.
    EXPECT_THAT(answers, ElementsAre(1, 2, 9, 0, 1, 2));

    // As furniture that cannot be picked up, the object keeps only the move button.
    point->canPickUp = false;
    point->type = OperationIconType::furniture;
    open(UIPanelType::Tent);
    EXPECT_THAT(offered(), ElementsAre("btn_move"));
}

TEST_F(Activities, APlotIsSownTendedAndCleared) {
    standAt(OperationIconType::farm);
    for (int item : {Wood, PotatoSeed, CornSeed, Fertilizer}) give(item, 2);
    open(UIPanelType::Farm);
    EXPECT_THAT(offered(), ElementsAre("btn_plant", "btn_move"));
    tap("btn_plant");
    // Closing the seed list without a choice must leave the farm menu open, for btn_plant is
    // tapped again right after.
    tap("PanelSelect/PanelSelect/PanelClickClose");
    tap("btn_plant");
    // Wood and fertilizer are carried too but are not seeds, so they are missing from the list.
    EXPECT_THAT(itemsIn("sc_select"), ElementsAre(PotatoSeed, CornSeed));
    look("select");
    tap(slotOf("sc_select", CornSeed));
    // Choosing a seed closes the list and the menu under it and lets the player walk again.
    EXPECT_TRUE(UIManager::inst().showingPanels().empty());
    EXPECT_FALSE(UIManager::isLockPlayer);
    const auto farm = data.getFarmData(Plot);
    ASSERT_TRUE(farm);
    EXPECT_EQ(farm->seed, CornSeed);

    // With both at zero the plot needs tending. Watering fails because no water is carried, while
    // fertilizing works and its button is gone the next time; each choice closes the menu, so it
    // is opened anew.
    farm->water = farm->fertilizer = 0;
    open(UIPanelType::Farm);
    look("farm");
    tap("btn_watering");
    EXPECT_EQ(toasts().back(), tr("s_plantwater_fail2"));
    open(UIPanelType::Farm);
    tap("btn_fertilizer");
    open(UIPanelType::Farm);
    EXPECT_THAT(offered(), ElementsAre("btn_watering", "btn_clear", "btn_move"));
    tap("btn_clear");
    // Clearing removes the plot's whole record, not just its seed.
    EXPECT_FALSE(data.getFarmData(Plot));
}

TEST_F(Activities, TheQuickSlotPopupStaysOnTheScreenAndFillsItsSlot) {
    give(Wood);
    const int can = give(Can)->id;
    // The first argument is the quick slot to fill. The position at the left edge, 0, tests that
    // the popup is kept on the screen.
    open(UIPanelType::QuickSelect, {2, 0.0f, 100.0f});
    look("quick_select");
    EXPECT_THAT(itemsIn("sc_select"), ElementsAre(Can));
    tap(slotOf("sc_select", Can));
    // The slot holds the item's own id, not its kind, which would be 1114.
    EXPECT_EQ(data.playerData.quickItems[2], can);
    EXPECT_FALSE(isOpen(UIPanelType::QuickSelect));
}

TEST_F(Activities, ProgressReportsAFullRunButNotACancelledOne) {
    using M = GameMessage;
    EventLog events{M::EventPICKITEMCANCEL, M::EventPickShowItem};
    ask(UIPanelType::PickProgress, {2.0f});
    runSeconds(1.8f);
    look("pick_progress");
    // At 1.8 of 2.0 seconds nothing may be reported yet; the remaining 0.2 complete the run, and
    // the cancel event then comes before the one that shows the item.
    EXPECT_TRUE(answers.empty());
    runSeconds(0.2f);
    EXPECT_EQ(events.take(), (Events{{M::EventPICKITEMCANCEL}, {M::EventPickShowItem}}));

    ask(UIPanelType::PickProgress);
    // A cancelled run sends only the cancel event and adds no answer, so the single 1 is from the
    // full run.
    M::inst().dispatchEvent(M::EventUICancel);
    EXPECT_EQ(events.take(), (Events{{M::EventPICKITEMCANCEL}}));
    EXPECT_THAT(answers, ElementsAre(1));
}

TEST_F(Activities, AFishIsCaughtOnlyByPullingWhileItBites) {
    const auto spot = standAt(OperationIconType::fishing);
    data.setEquipmentItem(give(Rod)->id);
    give(Bait, 40);
    EventLog ends{GameMessage::EventFishingEnd};
    // Makes eight casts, pulling after the given time in each, and returns how many caught a fish.
    // Every cast must cost one bait, caught or not, so the 40 baits cover the 32 casts of the four
    // calls.
    const auto catches = [&](int chance, float pullAfter) {
        spot->param = {RiverFish, 3, 3, chance};
        int caught = 0;
        for (int cast = 0; cast < 8; ++cast) {
            const int baits = data.getItemCount(Bait);
            open(UIPanelType::Fishing);
            runSeconds(pullAfter);
            if (cast == 0 && pullAfter < 3) look("fishing");
            for (int pull = 0; pull < 2; ++pull) tap("btn_exit");
            runSeconds(1.6f);
            EXPECT_FALSE(isOpen(UIPanelType::Fishing));
            EXPECT_EQ(data.getItemCount(Bait), baits - 1);
            // The end event carries 1 for a catch, so the comparison adds one for it and nothing
            // for any other ending.
            caught += ends.take() == Events{{GameMessage::EventFishingEnd, 1}};
        }
        return caught;
    };
    // Luck has a part even at the full chance, so one fish in eight casts is enough here. Pulling
    // at 2.5 seconds is too early and at 8.1 too late, and with a chance of 0 no moment helps.
    EXPECT_GT(catches(1000, 7.8f), 0);
    EXPECT_EQ(catches(1000, 2.5f), 0);
    EXPECT_EQ(catches(1000, 8.1f), 0);
    EXPECT_EQ(catches(0, 3.2f), 0);
}

TEST_F(Activities, TheSmallPanelsCloseAsTheyShould) {
    open(UIPanelType::Blood);
    runSeconds(1.2f);
    look("blood");
    runSeconds(2);
    EXPECT_FALSE(isOpen(UIPanelType::Blood));

    open(UIPanelType::ChatInput);
    tap("box");
    type("你好");
    look("chat_input");
    EXPECT_EQ(textOf("typed"), "你好");
    tap("btn_ok");
    EXPECT_FALSE(isOpen(UIPanelType::ChatInput));

    EventLog restarts{GameMessage::EventRestart};
    // Thirty days of 1440 minutes and five minutes more: 43205 / 1440 gives 30 whole days, and the
    // rest must not show.
    data.playerData.gameTime = 30 * 1440 + 5;
    open(UIPanelType::GameEnd);
    look("game_end");
    EXPECT_EQ(textOf("text_days"), "30");
    tap("btn_ok");
    EXPECT_EQ(restarts.take().size(), 1u);
}

}  // namespace
