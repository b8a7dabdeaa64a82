/*
 * Exercises the character panel's pages for the bag, tasks and skills, with the item tips and
 * status detail that open from them. Tests prepare the game data, open the panel and act through
 * its buttons, then compare what is displayed with the data behind it. Several change the data
 * while the panel is open, since it has to follow. Others close and open it again to see what it
 * remembers.
 */
#include "ui/panels/panel_actor.h"

#include "support/app/panel_test.h"
#include "support/core/tables.h"

using namespace game;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

enum Item : int {
    Berries = 1101,
    Can = 1114,
    Bandage = 1302,
    Salve = 1303,
    Parcel = 1405,
    Axe = 2013,
    Tent = 2201,
    Jacket = 4002,
    Wood = 10001
};

class CharacterPanel : public PanelTest {
protected:
    // Tapping the slot brings up the tips, and the button is then named with its panel because the
    // Actor panel has a btn_eatitem of its own.
    static void act(int item, const std::string& button) {
        tap(slotOf("grid_items", item));
        tap("PanelItemTips/" + button);
    }
    // The rows stand in the order of the SkillType values, so the value is the row's index.
    static Object& skillButton(SkillType skill, const char* name) {
        return UIHelper::child(*Target("sv_skillpoint/skills").get().child(static_cast<int>(skill)), name);
    }
};

TEST_F(CharacterPanel, BagIsSortedFilteredAndFollowsTheGame) {
    // Given out of order on purpose: the grid must sort them by id, 1101, 1302, 2013, 10001.
    for (int item : {Wood, Bandage, Axe, Berries}) give(item);
    open(UIPanelType::Actor);
    EXPECT_TRUE(data.mPause);
    EXPECT_THAT(itemsIn("grid_items"), ElementsAre(Berries, Bandage, Axe, Wood));

    tap("toggle_itemtype2");
    // Both arrive while the filter is on. Only the salve belongs to the chosen type, so the can
    // must stay out of the grid.
    give(Can);
    give(Salve);
    EXPECT_THAT(itemsIn("grid_items"), ElementsAre(Bandage, Salve));
    tap("btn_return");
    EXPECT_FALSE(data.mPause);

    open(UIPanelType::Actor);
    // The filter outlives the panel: it is still set when the panel opens again.
    EXPECT_THAT(itemsIn("grid_items"), ElementsAre(Bandage, Salve));
    tap("toggle_itemtype0");
    // The four first items and the two given later.
    EXPECT_EQ(itemsIn("grid_items").size(), 6u);
    // Empties the bag behind the open panel, whose grid must clear at once.
    data.lockAllItem(false);
    EXPECT_THAT(itemsIn("grid_items"), IsEmpty());
}

TEST_F(CharacterPanel, EatingUpdatesTheGaugeTheQuickSlotAndTheWeight) {
    data.setQuickItem(2, give(Can, 2)->id);
    open(UIPanelType::Actor);
    // With health, hunger and thirst all at their maximum the can would do no good, so eating is
    // refused and nothing is used up.
    data.playerData.hp = data.getMaxHP();
    data.playerData.hunger = data.attrib.HungerMax;
    data.playerData.thirsty = data.attrib.ThirstyMax;
    act(Can, "btn_eatitem");
    EXPECT_THAT(toasts(), ElementsAre(tr("s_eat_fail")));

    data.playerData.hunger = 1;
    act(Can, "btn_eatitem");
    EXPECT_GT(data.playerData.hunger, 1);
    EXPECT_EQ(textOf("txt_hunger"), format("{0}/{1}", data.playerData.hunger, data.attrib.HungerMax));
    EXPECT_EQ(textOf("quick2/txt_count"), "x1");
    // Taken after eating but before data.update(); the weight text may change only with that
    // update.
    const std::string heavier = textOf("txt_weight");
    data.update();
    EXPECT_NE(textOf("txt_weight"), heavier);

    data.playerData.hunger = 1;
    // This is the panel's own button, not the one in the tips. It uses up the last can and closes
    // the panel, so the quick slot is empty afterwards but can still be tapped.
    tap("PanelActor/btn_eatitem");
    EXPECT_FALSE(isOpen(UIPanelType::Actor));
    open(UIPanelType::Actor);
    EXPECT_THAT(itemsIn("quicklist"), IsEmpty());
    EXPECT_TRUE(canTap("btn_quick_2"));
}

TEST_F(CharacterPanel, EquipmentAndQuickSlotsArePutOnAndTakenOff) {
    give(Jacket);
    data.setQuickItem(1, give(Bandage)->id);
    open(UIPanelType::Actor);
    act(Jacket, "btn_useitem");
    EXPECT_THAT(itemsIn("equipment1"), ElementsAre(Jacket));
    EXPECT_FALSE(isShown("equipment1/txt_pos"));
    tap("btn_return");

    open(UIPanelType::Actor);
    // The same steps must work for a worn item and for one in a quick slot: tap it there, remove
    // it, and find the box empty.
    for (auto [box, item] : {std::pair{"equipment1", Jacket}, {"quick1", Bandage}}) {
        tap(slotOf(box, item));
        tap("btn_remove");
        EXPECT_THAT(itemsIn(box), IsEmpty());
    }
    EXPECT_THAT(itemsIn("grid_items"), ElementsAre(Bandage, Jacket));
    // Only the tips have closed; the panel is still open and goes on holding the player.
    EXPECT_TRUE(UIManager::isLockPlayer);
}

TEST_F(CharacterPanel, DestroyingAsksForACountAndThenForConsent) {
    give(Wood, 3);
    open(UIPanelType::Actor);
    // The same steps are done twice and only the last answer differs. The count starts at 1 and
    // btn_add makes it 2, so cancelling leaves 3 pieces and agreeing leaves 3 - 2 = 1.
    for (const char* answer : {"btn_cancel", "btn_ok"}) {
        EXPECT_EQ(data.getItemCount(Wood), 3);
        act(Wood, "btn_delitem");
        tap("btn_add");
        tap("PanelItemNum/btn_putitem");
        tap(answer);
    }
    EXPECT_EQ(data.getItemCount(Wood), 1);
    // With a single piece left there is no count to choose, so the question follows directly.
    act(Wood, "btn_delitem");
    tap("btn_ok");
    EXPECT_THAT(itemsIn("grid_items"), IsEmpty());
}

TEST_F(CharacterPanel, ItemsThatActOnTheWorldCloseIt) {
    give(Parcel);
    const int tent = give(Tent)->id;
    int placed = 0;
    // The event's first value is the id of the tent carried, not its kind 2201, so it is compared
    // with the id that give() returned.
    GameMessage::inst().addEventListener(GameMessage::EventPutdownTent, &placed,
                                         [&](int, const EventData& event) { placed = event[0]; });
    for (auto [item, button] : {std::pair{Parcel, "btn_eatitem"}, {Tent, "btn_putdown"}}) {
        open(UIPanelType::Actor);
        act(item, button);
        EXPECT_THAT(UIManager::inst().showingPanels(), IsEmpty());
        EXPECT_FALSE(UIManager::isLockPlayer || data.mPause);
    }
    EXPECT_EQ(placed, tent);
    // No bandage was given, so this one came out of the parcel.
    EXPECT_GT(data.getItemCount(Bandage), 0);
}

TEST_F(CharacterPanel, ClearedWhileOpenItLetsTheGameGoOn) {
    give(Wood, 3);
    for (int tab : {PanelActor::BagTab, PanelActor::TaskTab, PanelActor::SkillTab}) {
        open(UIPanelType::Actor, {tab});
        // clear() removes the panels without anyone closing them. The lock and the pause that the
        // panel set must be lifted all the same, from whichever page was open; the half second
        // lets late steps run.
        UIManager::inst().clear();
        runSeconds(0.5f);
        EXPECT_FALSE(UIManager::isLockPlayer || data.mPause);
    }
}

TEST_F(CharacterPanel, SkillPointsAreSpentOnlyWhenSaved) {
    const int price = GameConfig::exp2skillpoint;
    // Two and a half times the price of a point: two whole points can be spent, and the half left
    // over fills the slider to 0.5.
    data.setExp(price * 5 / 2);
    const int health = data.getMaxHP();
    open(UIPanelType::Actor, {PanelActor::SkillTab});
    EXPECT_EQ(textOf("text_skill_noused"), "2");
    EXPECT_EQ(Target("slider_skillpoint").get().get<Slider>()->value(), 0.5f);

    tap(skillButton(SkillType::run, "btn_right"));
    EXPECT_EQ(textOf("text_skill_title"), tr("S_SKILLNAME_16"));
    tap("btn_skillcancel");
    // After the cancel the skill has no added point, so taking one away must not raise the number
    // to 3.
    tap(skillButton(SkillType::run, "btn_left"));
    EXPECT_EQ(textOf("text_skill_noused"), "2");
    tap("btn_return");

    // The argument -1 names no page, and the skill page comes up.
    open(UIPanelType::Actor, {-1});
    // Only two points are available, so the third tap has nothing to spend.
    for (int i = 0; i < 3; ++i) tap(skillButton(SkillType::healthy, "btn_right"));
    // The experience drops to one point's worth while two are marked. The save is refused as a
    // whole; after one is taken back, the other is saved and the experience ends at 0.
    data.setExp(price);
    tap("btn_skillsave");
    EXPECT_EQ(data.getSkillPoints(SkillType::healthy), 0);
    tap(skillButton(SkillType::healthy, "btn_left"));
    tap("btn_skillsave");
    EXPECT_THAT(toasts(), ElementsAre(tr("S_SKILLPOINTSAVE_0"), tr("S_SKILLPOINTSAVE_OK")));
    EXPECT_EQ(data.exp(), 0);
    EXPECT_GT(data.getMaxHP(), health);
    tap("tab_actorbag");
    EXPECT_THAT(textOf("txt_hp"), testing::EndsWith(std::to_string(data.getMaxHP())));
}

TEST_F(CharacterPanel, TasksOfTheStoryAreListedAndTheNewestIsDescribed) {
    // Replaces the task table with three rows, so that the test does not depend on the shipped
    // story. The third, with its very high id, must not be listed.
    loadTable("task", R"(
        id,title,desc,condition
        5,收集木材,还差{TASKLEFT}根。,10
        7,修好电台,把电子管带到北岭哨站。,1
        10000001,hidden,,1
    )");
    for (int id : {5, 7, 10000001}) data.setTask(id, 0);
    // Task 5 advances after task 7 was given, but progress does not make it the newest: 7 is still
    // the one described.
    data.setTask(5, 4);
    for (int visit = 0; visit < 2; ++visit) {
        open(UIPanelType::Actor, {PanelActor::TaskTab});
        runSeconds(0.5f);
        EXPECT_EQ(Target("Content").get().childCount(), 2);
        EXPECT_EQ(textOf("txt_taskdesc"), "把电子管带到北岭哨站。");
        tap("btn_return");
    }
    open(UIPanelType::Actor, {PanelActor::TaskTab});
    runSeconds(0.5f);
    tap(Target("Content").get().child(0));
    // Ten are needed and four are done, so {TASKLEFT} becomes 6.
    EXPECT_EQ(textOf("txt_taskdesc"), "还差6根。");
    look("actor_tasks");
    // Deleted while the list is on screen, which must shrink without being opened again.
    data.delTask(5);
    EXPECT_EQ(Target("Content").get().childCount(), 1);
}

TEST_F(CharacterPanel, EveryPageAndEveryShippedItemReadsWell) {
    for (const auto& [id, info] : GameConfig::m_itemInfoList) {
        // Three pieces at most, or fewer if the item stacks less high, so the count given fits
        // into one stack.
        const ItemPtr item = give(id, std::min(info.stack, 3));
        // Wears some items down to a quarter, so the pages also have to show damaged ones.
        if (id % 7 == 0) item->durable /= 4;
    }
    for (int item : {Jacket, Axe}) data.useItem(data.getItemDataByDef(item)->id);
    data.setQuickItem(0, data.getItemDataByDef(Bandage)->id);
    data.playerData.skillpoints = {3, 0, 10, 1};
    data.playerData.m_stateCold = data.playerData.m_stateSleepy = 400;
    data.setExp(GameConfig::exp2skillpoint * 7 / 2);
    open(UIPanelType::Actor);
    tap(slotOf("grid_items", Can));
    look("actor_tips");
    // Goes through every item carried and reads its tips for faulty text; the item's kind is
    // printed to show which one failed.
    for (const auto& [serial, item] : data.playerData.items) {
        PanelItemTips::show(item, EnumTipsFrom::bag);
        runFrames();
        EXPECT_THAT(textFaults(), IsEmpty()) << item->def;
    }
    // A tap in the corner, away from the tips, closes them before the next picture.
    tapAt({5, 5});
    look("actor_bag");

    tap("btn_detail");
    EXPECT_EQ(Target("states").get().childCount(), 13);
    look("actor_detail");
    tap("PanelActorDetail/btn_return");

    tap("tab_skill");
    tap(skillButton(SkillType::treatment, "btn_right"));
    look("actor_skills");
    for (int skill = 0; skill < PlayerData::SkillCount; ++skill) {
        tap(skillButton(static_cast<SkillType>(skill), "text_skillname"));
        EXPECT_THAT(textFaults(), IsEmpty()) << skill;
    }
}

// A condition takes effect at its red line and wears off only at zero: one that is framed below its line is still in
// effect, and the panel's legend says so, beside the frame.
TEST_F(CharacterPanel, StatusDetailSaysAFramedConditionLastsUntilZero) {
    data.setStatus(StatusType::sleepy, true);
    data.playerData.m_stateSleepy = GameConfig::StateSleepyEnable / 4;
    open(UIPanelType::Actor);
    tap("btn_detail");
    // The rows begin with the status whose value is 1, so the value less one is the row's index.
    Object& row = *Target("states").get().child(static_cast<int>(StatusType::sleepy) - 1);
    EXPECT_TRUE(isShown(UIHelper::child(row, "in_effect")));
    look("actor_detail_wearing_off");
    const std::string legend = textOf("PanelActorDetail/legend");
    EXPECT_NE(legend.find("红线"), std::string::npos) << legend;
    EXPECT_NE(legend.find("红框"), std::string::npos) << legend;
    EXPECT_NE(legend.find("零"), std::string::npos) << legend;
}

}  // namespace
