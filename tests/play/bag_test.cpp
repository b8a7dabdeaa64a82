#include <gmock/gmock.h>

#include "core/script/game_function.h"
#include "engine/runtime/application.h"
#include "support/app/panel_test.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

namespace game {
namespace {

using namespace test;
using testing::ElementsAre;

enum Item : int {
    Berries = 1101,
    Mushroom = 1102,
    HerbTea = 1120,
    Herb = 1301,
    Bandage = 1302,
    TownMap = 1403,
    FirstAidManual = 1406,
    CrossbowPlans = 1411,
    RoastPotato = 1110,
    Water = 1201,
    EmptyBottle = 1202,
    Bait = 1505,
    Knife = 2012,
    OldShirt = 4001,
    ThrowingStone = 3013,
    Stone = 10003,
};

GameData& data() { return GameData::inst(); }

void act(Playtest& game, int item, const std::string& button) {
    game.tapSlot("grid_items", item);
    game.tap("PanelItemTips/" + button);
}

TEST(PlayedBag, ThingsAreDismantledLearnedAndRead) {
    Playtest game = Playtest::newGame();
    game.give(Stone, 3);
    game.give(TownMap);
    const int formula = game.give(CrossbowPlans, 2)->info()->p0();
    game.give(FirstAidManual);
    game.tap("btn_bag");

    act(game, Stone, "btn_recovery");
    game.tap("btn_add");
    game.screenshot("bag_dismantle");
    game.tap("PanelItemNum/btn_putitem");
    EXPECT_EQ(textOf(slotOf("grid_items", Stone).findDeep("txt_count")), "x1");
    EXPECT_EQ(textOf(slotOf("grid_items", ThrowingStone).findDeep("txt_count")), "x6");

    act(game, CrossbowPlans, "btn_learn");
    EXPECT_TRUE(data().formulasLearned(formula));
    game.tapSlot("grid_items", CrossbowPlans);
    EXPECT_EQ(textOf("PanelItemTips/btn_learn"), GameConfig::getStr("s_learned"));
    game.screenshot("bag_learned");
    game.tap("PanelItemTips/btn_return");

    act(game, TownMap, "btn_map");
    EXPECT_TRUE(game.shows(GameConfig::getMapName(4)));
    game.screenshot("bag_map");
    game.tap("btn_return");

    const auto learning = [] { return std::pair(data().exp(), data().getSkillPoints(SkillType::treatment)); };
    const auto before = learning();
    act(game, FirstAidManual, "btn_return");
    game.tap("PanelActor/btn_learn");
    EXPECT_GT(learning(), before);
    EXPECT_EQ(data().getItemCount(FirstAidManual), 0);
    EXPECT_FALSE(game.isOpen(UIPanelType::Actor) || data().mPause);
}

TEST(PlayedBag, WhatIsPutInAQuickSlotIsUsedFromTheMainScreen) {
    Playtest game = Playtest::newGame();
    game.tap("btn_bag");
    for (auto [slot, item] : {std::pair{0, Knife}, {3, Bandage}}) {
        game.tap(format("btn_quick_{0}", slot));
        game.screenshot(format("bag_quick{0}", slot));
        game.tapSlot("sc_select", item);
    }
    EXPECT_THAT(itemsIn("PanelActor/quicklist"), ElementsAre(Knife, Bandage));
    game.tap("btn_return");

    data().decHp(30, false);
    const int health = data().playerData.hp, bandages = data().getItemCount(Bandage);
    game.tap("btn_quick3");
    game.tap("btn_quick0");
    game.wait(0.5f);
    EXPECT_GT(data().playerData.hp, health);
    EXPECT_EQ(data().getItemCount(Bandage), bandages - 1);
    EXPECT_TRUE(data().getEquipmentItem(Knife));
    game.screenshot("bag_quick_used");
}

// A quick slot rests only a moment after a tap: a player who taps it again soon after eats, drinks or binds a
// second time, whatever the gap.
TEST(PlayedBag, ASecondTapOnAQuickSlotUsesItAgain) {
    Playtest game = Playtest::newGame();
    const std::array items{Berries, Water, Bandage};
    for (int slot = 0; slot < 3; ++slot) data().setQuickItem(slot, game.give(items[slot], 6)->id);
    const auto vital = [](int item) -> int& {
        PlayerData& player = data().playerData;
        return item == Berries ? player.hunger : item == Water ? player.thirsty : player.hp;
    };
    game.wait(0.5f);
    for (float gap : {0.3f, 0.8f, 1.5f}) {
        for (int slot = 0; slot < 3; ++slot) {
            vital(items[slot]) = 10;
            game.tap(format("btn_quick{0}", slot));
            const int once = vital(items[slot]);
            game.wait(gap);
            game.tap(format("btn_quick{0}", slot));
            EXPECT_GT(once, 10) << items[slot] << " at " << gap << " s";
            EXPECT_GT(vital(items[slot]), once) << items[slot] << ", tapped again after " << gap << " s";
            game.wait(0.5f);
        }
    }
}

// Bottles do not stack, so each is a stack of its own.
TEST(PlayedBag, AQuickSlotOfWaterTakesTheNextBottleWhenOneIsDrunkDry) {
    Playtest game = Playtest::newGame();
    const int sips = game.give(Water)->info()->durable;
    game.give(Water);
    const int bottles = data().getItemCount(Water), empties = data().getItemCount(EmptyBottle);
    game.tap("btn_bag");
    game.tap("btn_quick_1");
    game.tapSlot("sc_select", Water);
    game.tap("btn_return");

    for (int sip = 0; sip <= sips; ++sip) {
        data().playerData.thirsty = 0;
        const int before = data().playerData.thirsty;
        game.tap("btn_quick1");
        game.wait(0.5f);
        EXPECT_GT(data().playerData.thirsty, before) << "sip " << sip;
    }
    EXPECT_EQ(data().getItemCount(Water), bottles - 1);
    EXPECT_EQ(data().getItemCount(EmptyBottle), empties + 1);
    game.screenshot("bag_quick_next_bottle");
    game.tap("btn_bag");
    EXPECT_THAT(itemsIn("PanelActor/quicklist"), ElementsAre(Water));
    game.tapSlot("grid_items", EmptyBottle);
    EXPECT_EQ(textOf("PanelItemTips/text_durable"), format("0/{0}", sips))
        << "an empty bottle reads against a full one";
}

// Whatever is eaten or used on a wound loses freshness by the hour, tinned food too, only slowly: the tips count a
// shelf life of days in days and one of years in years, its words say how long it keeps, never that it keeps for
// ever, and the figure goes down as the time passes.
TEST(PlayedBag, EveryShelfLifeReadsInDaysOrYearsAndCountsDown) {
    Playtest game = Playtest::newGame();
    struct Shown {
        std::string title;
        float value;
    };
    const auto shownFor = [&](int item) {
        game.tap("btn_bag");
        game.tapSlot("grid_items", item);
        const Shown shown{textOf("PanelItemTips/text_durable_title"), std::stof(textOf("PanelItemTips/text_durable"))};
        game.tap("PanelItemTips/PanelClickClose");
        game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
        return shown;
    };
    const std::string days = GameConfig::getStr("s_durable_eat"), years = GameConfig::getStr("s_durable_eat_years");
    for (const auto& [id, item] : GameConfig::m_itemInfoList) {
        if (!item.WillPire() || item.durable <= 0) continue;
        SCOPED_TRACE(item.name);
        EXPECT_THAT(item.desc, testing::Not(testing::HasSubstr("不会变质")));
        data().delItem(id, 99, false);
        game.give(id);
        const Shown shown = shownFor(id);
        if (shown.title == days) {
            EXPECT_LE(shown.value, 365);
        } else {
            EXPECT_EQ(shown.title, years);
            EXPECT_GE(shown.value, 1);
            EXPECT_LE(shown.value, 30);
        }
        data().delItem(id, 99, false);
    }

    constexpr int Tin = 1114, Biscuits = 1115;
    for (const int item : {Tin, Biscuits}) {
        SCOPED_TRACE(item);
        game.give(item);
        EXPECT_THAT(GameConfig::getItemInfo(item)->desc, testing::HasSubstr("十来年"));
        const Shown shown = shownFor(item);
        EXPECT_EQ(shown.title, years);
        EXPECT_GT(shown.value, 10);
        EXPECT_LT(shown.value, 11);
    }
    game.give(Herb);
    const float fresh = shownFor(Herb).value;
    game.skipMinutes(MinutesPerDay);
    EXPECT_NEAR(shownFor(Herb).value, fresh - 1, 0.55f) << "a day less, or a day and a half in summer";
}

// A stack that has lost much of its freshness shows a red slot; the player taps it and reads there what the red says.
TEST(PlayedBag, ARedSlotSaysInItsTipsThatTheFoodIsSpoiling) {
    Playtest game = Playtest::newGame();
    game.give(Berries, 2);
    game.skipMinutes(40 * MinutesPerHour);
    game.give(Herb);
    game.tap("btn_bag");
    const auto tint = [](Object& slot) { return UIHelper::child<Image>(slot, "bg").alpha(); };
    ASSERT_GT(tint(slotOf("grid_items", Berries)), 0.3f) << "the berries have lost much of their freshness";
    ASSERT_EQ(tint(slotOf("grid_items", Herb)), 0) << "the fresh herb";

    game.tapSlot("grid_items", Berries);
    game.screenshot("bag_spoiling_berries");
    EXPECT_TRUE(isShown("PanelItemTips/txt_item_wear"));
    // Not yet near the end of their freshness: the red is told as a way towards spoiling, not as spoiling now.
    ASSERT_LT(tint(slotOf("grid_items", Berries)), 0.7f);
    EXPECT_EQ(textOf("PanelItemTips/txt_item_wear"), GameConfig::getStr("s_wear_eat_some"));
    game.tap("PanelItemTips/btn_return");
    game.tapSlot("grid_items", Herb);
    EXPECT_FALSE(isShown("PanelItemTips/txt_item_wear")) << "a slot without red says nothing of it";
}

// Two sticks alike to the last point of wear sat in two slots of the bag, as three pistols do in a merchant's goods:
// a kind that wears is kept one to a slot by its row, and its tips say so, where a kind that stacks says nothing.
TEST(PlayedBag, TheTipsOfAKindKeptOneToASlotSaySo) {
    constexpr int Stick = 2011;
    Playtest game = Playtest::newGame();
    game.give(Stick, 2);
    game.give(Herb, 2);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Stick);
    game.screenshot("bag_sticks_apart");
    EXPECT_TRUE(isShown("PanelItemTips/txt_item_apart"));
    EXPECT_EQ(textOf("PanelItemTips/txt_item_apart"), GameConfig::getStr("s_tips_onebyone"));
    game.tap("PanelItemTips/btn_return");
    game.tapSlot("grid_items", Herb);
    EXPECT_FALSE(isShown("PanelItemTips/txt_item_apart"));
}

TEST(PlayedBag, FoodEatenWhenNearlyFullAnnouncesWhatItGave) {
    Playtest game = Playtest::newGame();
    const int full = data().attrib.HungerMax;
    data().playerData.hunger = full - 2;
    const ItemInfo& potato = *game.give(RoastPotato)->info();
    ASSERT_EQ(potato.p0(), EIA_HUNGER);
    const int worth = potato.p1();
    ASSERT_GT(worth, 10);
    game.tap("btn_bag");
    game.tapSlot("grid_items", RoastPotato);
    const int missing = full - data().playerData.hunger;
    game.tap("PanelItemTips/btn_eatitem");
    EXPECT_EQ(data().playerData.hunger, full);
    game.tap("btn_return");
    game.screenshot("bag_eaten_when_full");
    EXPECT_TRUE(game.shows(format("{0}+{1}", GameConfig::getStr("s_actor_hunger"), missing)));
    EXPECT_FALSE(game.shows(format("{0}+{1}", GameConfig::getStr("s_actor_hunger"), worth)));
}

// A framed condition is still in effect, and wears off only at zero: its bar must not read empty before then, however
// little is left of a large accumulator.
TEST(PlayedBag, AConditionInEffectNeverShowsAnEmptyBar) {
    Playtest game = Playtest::newGame();
    data().setStatus(StatusType::diarrhea, true);
    for (float left : {0.5f, 1.0f, 3.0f}) {
        data().playerData.m_stateDiarrhea = left;
        game.tap("btn_bag");
        game.tap("btn_detail");
        game.waitForPanel(UIPanelType::ActorDetail);
        Object& row = *Target("states").get().child(static_cast<int>(StatusType::diarrhea) - 1);
        ASSERT_TRUE(isShown(UIHelper::child(row, "in_effect")));
        const float shown = row.getInChildren<Slider>()->fillRect()->screenArea().size().x;
        EXPECT_GE(shown, 4) << "pixels of bar for " << left << " left of " << GameConfig::StateDiarrheaMax;
        if (left == 0.5f) game.screenshot("detail_wearing_off");
        game.tap(UIManager::inst().findOpen(UIPanelType::ActorDetail)->child("btn_return"));
        game.tap("btn_return");
    }
}

struct SlotSeen {
    int item;  // 0 for a slot that shows none
    int x, y;
    bool operator==(const SlotSeen&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SlotSeen& slot) {
        return out << slot.item << " at " << slot.x << "," << slot.y;
    }
};

/// What the bag list shows, slot by slot.
std::vector<SlotSeen> bagAsSeen() {
    std::vector<SlotSeen> seen;
    for (Ref<ItemGridComponent> slot : Target("grid_items").get().getAllInChildren<ItemGridComponent>()) {
        const Vec2 at = Rect::of(slot->object()).screenArea().center();
        seen.push_back({slot->Data ? slot->Data->def : 0, int(std::lround(at.x)), int(std::lround(at.y))});
    }
    return seen;
}

// A player taps where he saw a thing last time: the bag must open again with no empty slot standing for a stack that
// ran out, and what lay before a stack that arrived meanwhile, sorted by kind, where he left it. (The stack that
// arrived took the end of the list while he looked, and takes its place among the kinds at the next opening.)
TEST(PlayedBag, OpensAgainAsThePlayerLeftIt) {
    Playtest game = Playtest::newGame();
    data().playerData.hunger = 10;
    game.give(RoastPotato);
    game.give(Water);
    game.give(Stone, 3);
    game.tap("btn_bag");

    act(game, RoastPotato, "btn_eatitem");
    ASSERT_EQ(data().getItemCount(RoastPotato), 0);
    act(game, Stone, "btn_recovery");
    game.tap("PanelItemNum/btn_putitem");
    ASSERT_GT(data().getItemCount(ThrowingStone), 0);
    game.wait(0.2f);
    const std::vector<SlotSeen> left = bagAsSeen();
    EXPECT_FALSE(std::ranges::any_of(left, [](SlotSeen slot) { return slot.item == 0; })) << "an empty slot shows";
    game.screenshot("bag_after_eating_and_dismantling");

    game.tap("btn_return");
    game.tap("btn_bag");
    const std::vector<SlotSeen> again = bagAsSeen();
    const auto kinds = [](const std::vector<SlotSeen>& seen) {
        std::vector<int> items;
        for (const SlotSeen& slot : seen) items.push_back(slot.item);
        return items;
    };
    std::vector<int> leftSorted = kinds(left);
    std::ranges::stable_sort(leftSorted);
    EXPECT_EQ(kinds(again), leftSorted) << "the bag opened again shows the same things, sorted by kind";
    for (std::size_t i = 0; i < left.size() && i < again.size() && left[i].item < ThrowingStone; ++i)
        EXPECT_EQ(again[i], left[i]) << "before the stack that arrived";
    const auto water = std::ranges::find(left, int(Water), &SlotSeen::item);
    ASSERT_NE(water, left.end());
    tapAt(Vec2(float(water->x), float(water->y)));
    game.wait(0.2f);
    ASSERT_TRUE(game.isOpen(UIPanelType::ItemTips));
    EXPECT_EQ(textOf("PanelItemTips/txt_item_name"), GameConfig::getItemInfo(Water)->name) << "a tap by memory";
}

/// Every item shown in a box of the character panel lies inside that box.
void expectItemsInTheirBoxes(int round) {
    for (const char* list : {"PanelActor/equipmentlist", "PanelActor/quicklist"}) {
        for (Ref<ItemGridBoxSet> box : Target(list).get().getAllInChildren<ItemGridBoxSet>()) {
            const Ref<ItemGridComponent> slot = box->object().getInChildren<ItemGridComponent>();
            if (!slot) continue;
            const Area inside = Rect::of(box->object()).screenArea().grown(1);
            const Area icon = Rect::of(*slot->object().findDeep("img_icon")).screenArea();
            EXPECT_TRUE(inside.contains(icon.min) && inside.contains(icon.max))
                << box->object().name() << " in round " << round;
        }
    }
}

TEST(PlayedBag, WornClothesSitInTheirBoxEveryTime) {
    Playtest game = Playtest::newGame();
    game.give(OldShirt);
    game.give(Knife);
    for (int round = 0; round < 4; ++round) {
        game.tap("btn_bag");
        // The slots of the last opening are back in the pool by now, and the list hands them out again.
        game.tap("PanelActor/toggle_itemtype3");
        game.tap("PanelActor/toggle_itemtype0");
        game.wait(0.5f);
        act(game, OldShirt, "btn_useitem");
        act(game, Knife, "btn_useitem");
        game.tap("btn_quick_0");
        game.tapSlot("sc_select", Bandage);
        expectItemsInTheirBoxes(round);

        game.tap("btn_return");
        game.wait(0.5f);
        game.tap("btn_bag");
        expectItemsInTheirBoxes(round);
        game.screenshot(format("bag_worn{0}", round));
        game.tapSlot("PanelActor/equipmentlist", OldShirt);
        game.tap("PanelItemTips/btn_remove");
        game.tapSlot("PanelActor/equipmentlist", Knife);
        game.tap("PanelItemTips/btn_remove");
        game.tapSlot("PanelActor/quicklist", Bandage);
        game.tap("PanelItemTips/btn_remove");
        game.tap("btn_return");
        game.wait(0.5f);
    }
    EXPECT_EQ(data().getItemCount(OldShirt), 1);
}

// Putting on a knife or a shirt, changing one shirt for another and taking them off again moves them between the bag
// and his body: nothing is lost or gained, so no toast counts them as if it were.
TEST(PlayedBag, WhatHeWearsOrTakesOffIsNotCountedAsLostOrGained) {
    Playtest game = Playtest::newGame();
    game.give(Knife);
    game.give(OldShirt, 2);
    const int knives = data().getItemCount(Knife);
    game.tap("btn_bag");
    std::vector<std::string> said;
    const auto look = [&](const std::string& what) {
        game.wait(0.2f);
        for (Object* line : Target("PanelMessageList").get().childrenView()) {
            const std::string words = isShown(Target(*line)) ? textOf(*line) : "";
            if (words.find("小刀") != words.npos || words.find("旧衬衫") != words.npos)
                said.push_back(what + ": " + words);
        }
    };
    act(game, Knife, "btn_useitem");
    look("the knife on");
    act(game, OldShirt, "btn_useitem");
    look("a shirt on");
    act(game, OldShirt, "btn_useitem");
    look("the other shirt on");
    ASSERT_EQ(data().playerData.eqitems[EnumEquipmentPos::weapon]->def, Knife);
    game.tapSlot("PanelActor/equipmentlist", Knife);
    game.tap("PanelItemTips/btn_remove");
    look("the knife off");
    ASSERT_EQ(data().getItemCount(Knife), knives);
    EXPECT_THAT(said, testing::IsEmpty());
}

TEST(PlayedBag, TheQuickSlotPickerStandsOnItsSlotClearOfTheScreensEdges) {
    Playtest game = Playtest::newGame();
    game.give(Knife);
    game.give(Bandage, 2);
    for (auto [width, height] : {std::pair{1280, 720}, {2400, 1080}}) {
        Application::setScreenSize(width, height);
        const Vec2 screen = Application::screenSize();
        // Half the room that the popup keeps, in pixels of this screen: a popup on the edge is not clear of it.
        const Area room = Area{{0, 0}, screen}.grown(-20 * std::min(screen.x / 1920, screen.y / 1080));
        for (int round = 0; round < 3; ++round) {
            game.tap("btn_bag");
            for (int slot = 0; slot < 4; ++slot) {
                SCOPED_TRACE(format("{0}x{1}, round {2}, slot {3}", width, height, round, slot));
                Object& placeholder = Target(format("btn_quick_{0}", slot)).get();
                game.tap(placeholder);
                ASSERT_TRUE(game.isOpen(UIPanelType::QuickSelect));
                const Area popup = Rect::of(Target("PanelQuickSelect/PanelSelect").get()).screenArea();
                const Area box = Rect::of(*placeholder.parent()).screenArea();
                EXPECT_TRUE(room.contains(popup.min) && room.contains(popup.max)) << "clear of the screen's edges";
                EXPECT_NEAR(popup.min.y, box.max.y, 2) << "it stands on the slot";
                EXPECT_TRUE(popup.min.x < box.center().x && box.center().x < popup.max.x) << "over the slot";
                for (Ref<ItemGridComponent> item : Target("sc_select").get().getAllInChildren<ItemGridComponent>()) {
                    const Area face = Rect::of(item->object()).screenArea();
                    EXPECT_TRUE(popup.contains(face.min) && popup.contains(face.max)) << "its items are inside it";
                }
                if (round == 0) game.screenshot(format("quick_picker_{0}x{1}_{2}", width, height, slot));
                tapAt(screen - 4.0f);
                ASSERT_FALSE(game.isOpen(UIPanelType::QuickSelect));
            }
            game.tap("btn_return");
        }
    }
}

TEST(PlayedBag, ATapIsNotLostToARadioLineThatOpensMeanwhile) {
    Playtest game = Playtest::newGame();
    game.give(OldShirt);
    game.tap("btn_bag");
    game.tapSlot("grid_items", OldShirt);

    Finger finger("PanelItemTips/btn_useitem");
    // The radio speaks up between the press and the lift, as a task's script makes it.
    GameFunction::inst().run({}, ActionFunctionInfo::parseLines("GUIDE(100)"));
    game.wait(0.1f);
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide));
    finger.lift();

    const ItemPtr worn = data().getEquipmentItemWithIndex(EnumEquipmentPos::clothes);
    EXPECT_TRUE(worn && worn->def == OldShirt);
    EXPECT_FALSE(game.isOpen(UIPanelType::ItemTips));
    EXPECT_TRUE(game.isOpen(UIPanelType::Guide));
    game.readGuide();
    EXPECT_TRUE(game.isOpen(UIPanelType::Actor));
}

// The tips name every figure they show, and call the way a thing is taken by its own word: a drink is drunk.
TEST(PlayedBag, TheTipsLabelEveryConditionAndSayHowAThingIsTaken) {
    Playtest game = Playtest::newGame();
    const struct {
        int item;
        const char* button;
    } cases[] = {{Water, "s_tips_drink"}, {HerbTea, "s_tips_drink"}, {Mushroom, "s_tips_eat"},
                 {Bait, "s_tips_eat"},    {Bandage, "s_tips_use"},   {Stone, nullptr}};
    for (const auto& c : cases) game.give(c.item);
    game.tap("btn_bag");
    for (const auto& c : cases) {
        SCOPED_TRACE(GameConfig::getItemInfo(c.item)->name);
        game.tapSlot("grid_items", c.item);
        EXPECT_FALSE(textOf("PanelItemTips/text_durable").empty());
        EXPECT_FALSE(textOf("PanelItemTips/text_durable_title").empty())
            << "a value without its label: " << textOf("PanelItemTips/text_durable");
        if (c.button) {
            EXPECT_EQ(textOf("PanelItemTips/btn_eatitem"), GameConfig::getStr(c.button));
        }
        game.screenshot(format("tips_{0}", c.item));
        game.tap("PanelItemTips/btn_return");
    }
}

// Whatever is eaten from its tips, the tips close and leave the bag open as it was, and the next tap on a slot
// opens that slot's tips at once.
TEST(PlayedBag, EatingFromTheTipsClosesThemAlikeAndTheNextTapCounts) {
    Playtest game = Playtest::newGame();
    const int eaten[] = {Bait, Mushroom, Berries, Water, Bandage};
    for (int item : eaten) game.give(item, 2);
    game.tap("btn_bag");
    for (int item : eaten) {
        SCOPED_TRACE(GameConfig::getItemInfo(item)->name);
        data().playerData.hunger = 10;
        data().playerData.thirsty = 10;
        const auto left = [item] {
            const ItemPtr stack = data().getItemDataByDef(item);
            return std::pair(data().getItemCount(item), stack ? stack->durable : 0);
        };
        const auto before = left();
        game.tapSlot("grid_items", item);
        game.tap("PanelItemTips/btn_eatitem");
        ASSERT_LT(left(), before);
        game.readGuide();
        game.wait(0.3f);
        EXPECT_FALSE(game.isOpen(UIPanelType::ItemTips));
        EXPECT_TRUE(game.isOpen(UIPanelType::Actor));
        game.tapSlot("grid_items", item);
        EXPECT_TRUE(game.isOpen(UIPanelType::ItemTips)) << "the next tap was lost";
        game.tap("PanelItemTips/btn_return");
    }
}

}  // namespace
}  // namespace game
