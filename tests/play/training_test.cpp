#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <ranges>

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "support/app/wrapped_lines.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

enum Item : int { Potato = 1110, Stick = 2011, Shirt = 4001, Wood = 10001 };
enum Task : int { MeetZhou = 1010, Search = 1020, Eat = 1030, Equip = 1040, Fight = 1050 };
enum Place : int { Crate = 2001, Paddock = 2009 };
constexpr int Zhou = 1, PenWalker = 112;

/// A trainee who does what the radio says, by taps and the stick.
class Trainee : public testing::Test {
protected:
    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }

    void listen(Task next) {
        game.readGuide();
        ASSERT_EQ(task(), next);
    }

    void wear(Item item) {
        if (!game.isOpen(UIPanelType::Actor)) game.tap("btn_bag");
        game.waitForPanel(UIPanelType::Actor);
        game.tapSlot("grid_items", item);
        game.tap("PanelItemTips/btn_useitem");
        ASSERT_TRUE(data.getEquipmentItem(item)) << item;
        game.readGuide();
    }

    void eat(Item item) {
        if (!game.isOpen(UIPanelType::Actor)) game.tap("btn_bag");
        game.waitForPanel(UIPanelType::Actor);
        game.tapSlot("grid_items", item);
        game.tap("PanelItemTips/btn_eatitem");
        game.readGuide();
    }

    void closeTheBag() {
        if (game.isOpen(UIPanelType::Actor))
            game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    }

    /// Through 老周's first words to 全部拾取 at the crate.
    void emptyTheCrate() {
        listen(MeetZhou);
        game.talkTo(Zhou);
        listen(Search);
        game.use(Crate);
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
    }

    /// Up to the step that sends him to the paddock with the stick, still in the bag.
    void takeTheStick() {
        emptyTheCrate();
        listen(Eat);
        eat(Potato);
        listen(Equip);
        closeTheBag();
    }

    /// Up to the radio's words over the bag, which follow the potato.
    void eatOverTheBag() {
        emptyTheCrate();
        listen(Eat);
        game.tap("btn_bag");
        game.waitForPanel(UIPanelType::Actor);
        game.tapSlot("grid_items", Potato);
        game.tap("PanelItemTips/btn_eatitem");
        runFrames();
        ASSERT_TRUE(game.isOpen(UIPanelType::Guide)) << "the radio speaks over the bag";
    }

    static UIPanelBase& guide() { return *UIManager::inst().findOpen(UIPanelType::Guide); }

    bool walkerAbout() const {
        return std::ranges::any_of(MonsterBase::MonsterList,
                                   [](auto creature) { return creature->defId() == PenWalker; });
    }

    Playtest game = Playtest::training();
    GameData& data = GameData::inst();
};

// The valley has room to build only in the camp, as the radio tells a new game; the farm where the training
// is held offers neither the build button nor a welcome that promises building.
TEST(TrainingFarm, OffersNoBuilding) {
    Playtest game = Playtest::atTitle();
    game.tap("btn_newtrain");
    game.waitForMap();
    const std::string building = GameConfig::getStr("s_entersafemap");
    bool promised = false;
    std::ignore = runUntil(
        [&] {
            promised = promised || game.shows(building);
            return promised;
        },
        3);
    EXPECT_FALSE(promised) << building;
    EXPECT_FALSE(isShown("btn_build"));
}

// As the training starts, the goal floats up over the player while the radio speaks and the first save is told under
// the readings: the two must not be written over one another.
TEST(TrainingFarm, TheFirstGoalReadsClearOfWhatIsSaid) {
    Playtest game = Playtest::atTitle();
    game.tap("btn_newtrain");
    bool together = false, pictured = false;
    std::ignore = runUntil(
        [&] {
            const Ref<Object> goal = Target("textNewTaskTitle").find();
            if (!goal || !isShown(goal) || goal->localScale().x < 1) return false;
            const Area written = Rect::of(*goal).screenArea();
            for (Object* line : PanelMessage::inst->object().childrenView()) {
                if (!line->isActive()) continue;
                together = true;
                const Area said = Rect::of(*line).screenArea();
                EXPECT_TRUE(said.within(written).isEmpty())
                    << "\"" << textOf(*line) << "\", from y " << said.min.y << " to " << said.max.y
                    << ", is written over the goal \"" << textOf(goal) << "\", from " << written.min.y << " to "
                    << written.max.y;
            }
            if (together && !pictured) game.screenshot("training_first_goal");
            pictured = together;
            return testing::Test::HasFailure();
        },
        8);
    EXPECT_TRUE(together) << "nothing was said while the goal showed";
}

// The new game's question whether he would like to train first is not put to one who has trained.
TEST(TrainingFarm, WhoHasTrainedIsNotAskedToTrainFirst) {
    Playtest game = Playtest::atTitle();
    game.tap("btn_newtrain");
    game.waitForMap();
    game.quitToTitle();
    game.tap("btn_newgame");
    EXPECT_FALSE(game.shows("s_needtraingame"));
    EXPECT_TRUE(game.isOpen(UIPanelType::Option));
}

// The radio sends him up the lane to Zhou. Walking straight at him, the first thing that the gold button offers is
// Zhou's talk, and his greeting is heard; the crate beside him does not answer first.
TEST_F(Trainee, WhoWalksUpToZhouIsOfferedHisTalkFirst) {
    constexpr float MostSeconds = 15, Beside = 2.5f;  // where he looks close enough to talk to
    const auto zhou = std::ranges::find(NPCControl::npcs, Zhou, [](auto each) { return each->id(); });
    ASSERT_NE(zhou, NPCControl::npcs.end());
    const Vec3 him = (*zhou)->object().position();
    std::ignore = runUntil(
        [&] {
            if (distanceOnGround(game.position(), him) < Beside && isShown("btn_opbtn0")) return true;
            game.steer(him - game.position(), 0.1f);
            return false;
        },
        MostSeconds);
    ASSERT_TRUE(isShown("btn_opbtn0")) << "nothing to use on the way, at " << distanceOnGround(game.position(), him);
    game.tap("btn_opbtn0");
    EXPECT_TRUE(game.isOpen(UIPanelType::NPCTalk))
        << "the gold button offered something else, " << distanceOnGround(game.position(), him) << " m from him";
    if (!game.isOpen(UIPanelType::NPCTalk)) return;
    game.wait(1);
    EXPECT_TRUE(game.shows("站住，让我看看眼睛"));
    const Target answer = "panelNPCTalk-select-1/btn_choice";
    for (int taps = 0; const Ref<UIPanelBase> talk = UIManager::inst().findOpen(UIPanelType::NPCTalk); ++taps) {
        ASSERT_LT(taps, 10) << "he does not stop talking";
        game.tap(canTap(answer) ? answer : Target(talk->child("msg_lv").parent()));
        game.wait(1);
    }
    listen(Search);
}

// The line of what the crate gave keeps below the readings at the top of the screen, while the radio speaks over the
// bottom of it and after: however long, it lies over neither the vitals, the task and what it names, the cog, the
// clock nor the minimap.
TEST_F(Trainee, WhatTheCrateGaveIsToldBelowTheReadingsAtTheTop) {
    const std::string readings[] = {"vitals", "btn_task", "btn_setup", "clock", "btn_minimap"};
    const auto expectClear = [&](const std::string& when, bool told = true) {
        int lines = 0;
        for (const Ref<Text> line : PanelMessage::inst->object().getAllInChildren<Text>()) {
            if (!line->object().isActive()) continue;
            ++lines;
            const Area words = Rect::of(line->object()).screenArea();
            for (const std::string& reading : readings) {
                if (!isShown(reading)) continue;
                EXPECT_LT(words.max.y, Target(reading).get().get<Rect>()->screenArea().min.y)
                    << "\"" << line->text() << "\" reaches up beside " << reading << ", " << when;
            }
        }
        EXPECT_TRUE(!told || lines > 0) << "nothing told what was taken, " << when;
    };
    emptyTheCrate();
    game.wait(0.5f);
    game.screenshot("training_crate_taken");
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide)) << "the radio speaks at once";
    expectClear("as the radio speaks");
    game.readGuide();
    expectClear("after the radio", false);  // read at a reader's pace, the radio may outlast the lines
}

// As a newcomer met it: the line of all that the crate gave wrapped between "旧衬衫" and its "+1". However the line
// wraps, each item's name keeps its count beside it.
TEST_F(Trainee, WhatTheCrateGaveWrapsBetweenItemsOnly) {
    emptyTheCrate();
    runFrames();
    int told = 0;
    for (const Ref<Text> line : PanelMessage::inst->object().getAllInChildren<Text>()) {
        if (!line->object().isActive() || line->text().find('+') == std::string::npos) continue;
        ++told;
        const std::u32string all = decodeUtf8(line->text());
        for (const TextLine& wrapped : line->lines() | std::views::drop(1)) {
            const char32_t first = all.at(static_cast<std::size_t>(wrapped.firstCharacter));
            EXPECT_FALSE(first == U'+' || (first >= U'0' && first <= U'9'))
                << "a count is cut from its name: " << encodeUtf8(all.substr(wrapped.firstCharacter));
        }
    }
    EXPECT_GT(told, 0) << "nothing told what was taken";
    game.screenshot("training_crate_taken_whole");
}

// The radio speaks up over the bag as soon as the potato is eaten. A tap on the stick beside its box is meant for the
// bag and reaches it; the voice waits for a tap on its own box.
TEST_F(Trainee, ATapBesideTheRadiosBoxReachesTheBagBelow) {
    eatOverTheBag();
    game.tap(guide().object());  // the whole line at once
    const int line = data.getNpcData(0)->CurrentTalkLine;
    Vec2 stick;
    for (const Ref<GridComponent> slot : Target("grid_items").get().getAllInChildren<GridComponent>()) {
        if (slot->Data && slot->Data->def == Stick) stick = Rect::of(slot->object()).screenArea().center();
    }
    tapAt(stick);
    EXPECT_EQ(data.getNpcData(0)->CurrentTalkLine, line) << "the tap on the stick moved the radio on";
    EXPECT_TRUE(game.isOpen(UIPanelType::ItemTips)) << "the stick's tips";
    game.readGuide();
    game.tap("PanelItemTips/btn_useitem");
    EXPECT_TRUE(data.getEquipmentItem(Stick));
    listen(Equip);
}

// As a newcomer met it: the radio speaks on over the bag, and he opens the stick's window beside its box. The box
// keeps clear of that window, so that it hides neither the item's name nor its picture nor its buttons, and the whole
// line is written in it; a tap on it still moves it on.
TEST_F(Trainee, TheRadiosBoxKeepsClearOfTheItemsWindowOpenedBesideIt) {
    eatOverTheBag();
    game.tap(guide().object());  // the whole line at once
    Vec2 stick;
    for (const Ref<GridComponent> slot : Target("grid_items").get().getAllInChildren<GridComponent>()) {
        if (slot->Data && slot->Data->def == Stick) stick = Rect::of(slot->object()).screenArea().center();
    }
    tapAt(stick);
    ASSERT_TRUE(game.isOpen(UIPanelType::ItemTips)) << "the stick's tips";
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide));
    runFrames();
    const Area window = Rect::of(UIManager::inst().findOpen(UIPanelType::ItemTips)->child("frame")).screenArea();
    const Area box = Rect::of(guide().child("sheet")).screenArea(), screen{{}, Application::screenSize()};
    const Area covered = box.within(window);
    EXPECT_TRUE(covered.isEmpty()) << "the radio's box covers the item's window from x " << covered.min.x << " to "
                                   << covered.max.x << ", y " << covered.min.y << " to " << covered.max.y;
    EXPECT_EQ(box.within(screen).size(), box.size()) << "the box reaches off the screen";
    game.screenshot("training_radio_beside_the_items_window");
    game.readGuide();
    game.tap("PanelItemTips/btn_useitem");
    EXPECT_TRUE(data.getEquipmentItem(Stick));
    listen(Equip);
}

// As a newcomer met it: the radio's first words and the wood's in the bag ended a paragraph with one character alone
// on its line ("做", "它。"). However the words wrap in the radio's box and an item's window, the last line of a
// paragraph holds at least three characters.
TEST(TrainingFarm, NoParagraphEndsWithACharacterAloneOnItsLine) {
    const auto expectWhole = [](Object& panel, const std::string& where) {
        for (const Ref<Text> text : panel.getAllInChildren<Text>()) {
            EXPECT_THAT(shortLastLines(*text), testing::IsEmpty()) << where << ": " << text->text();
        }
    };
    Playtest game = Playtest::atTitle();
    game.tap("btn_newtrain");
    game.waitForMap();
    game.waitForPanel(UIPanelType::Guide);
    for (int taps = 0; const Ref<UIPanelBase> guide = UIManager::inst().findOpen(UIPanelType::Guide); ++taps) {
        ASSERT_LT(taps, 20);
        game.waitUntilTheGuideIsRead();
        if (!game.isOpen(UIPanelType::Guide)) break;
        expectWhole(guide->object(), "the radio");
        const Area more = Rect::of(*guide->object().findDeep("more")).screenArea();
        tapAt({more.max.x - more.size().y / 2, more.center().y});
    }
    game.give(Wood);
    game.tap("btn_bag");
    game.waitForPanel(UIPanelType::Actor);
    game.tapSlot("grid_items", Wood);
    game.waitForPanel(UIPanelType::ItemTips);
    runFrames();
    expectWhole(UIManager::inst().findOpen(UIPanelType::ItemTips)->object(), "the wood's window");
}

// As a newcomer met them: "打开背包，点选烤土豆，" above "吃一个。", half a line left empty so that the last line
// should not hold a character alone. Where the rest of a paragraph fits once its marks are closed up, it is set so.
TEST_F(Trainee, TheRadiosLinesBreakNoEarlierThanTheyMust) {
    const auto readEachLine = [&](const std::string& when) {
        for (int taps = 0; const Ref<UIPanelBase> guide = UIManager::inst().findOpen(UIPanelType::Guide); ++taps) {
            ASSERT_LT(taps, 20);
            game.waitUntilTheGuideIsRead();
            if (!game.isOpen(UIPanelType::Guide)) break;
            for (const Ref<Text> text : guide->object().getAllInChildren<Text>()) {
                EXPECT_THAT(earlyBreaks(*text), testing::IsEmpty()) << when << ": " << text->text();
                EXPECT_THAT(shortLastLines(*text), testing::IsEmpty()) << when << ": " << text->text();
            }
            game.screenshot("training_radio_" + when.substr(when.rfind(' ') + 1) + std::to_string(taps));
            const Area more = Rect::of(*guide->object().findDeep("more")).screenArea();
            tapAt({more.max.x - more.size().y / 2, more.center().y});
        }
    };
    emptyTheCrate();
    readEachLine("after the crate");
    game.tap("btn_bag");
    game.waitForPanel(UIPanelType::Actor);
    game.tapSlot("grid_items", Potato);
    game.tap("PanelItemTips/btn_eatitem");
    runFrames();
    readEachLine("after the potato");
}

// Whether a tap beside the box is held is asked at each tap, of the panels then open: once the bag is closed beside
// the box, as over a transition still passing over the map, a tap anywhere is the radio's, once its line is read.
TEST_F(Trainee, OverTheWorldAloneTheRadioHoldsATapBesideItsBox) {
    const auto expectATapBesideToMoveItOn = [&](const std::string& when) {
        const Vec2 middle = Application::screenSize() / 2.0f;
        ASSERT_FALSE(Rect::of(guide().child("sheet")).screenArea().contains(middle));
        const int line = data.getNpcData(0)->CurrentTalkLine;
        tapAt(middle);
        EXPECT_TRUE(!game.isOpen(UIPanelType::Guide) || data.getNpcData(0)->CurrentTalkLine != line)
            << "a tap beside the radio's box did not move it on, " << when;
    };
    eatOverTheBag();
    game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    ASSERT_FALSE(game.isOpen(UIPanelType::Actor)) << "the tap beside the box closed the bag";
    game.waitUntilTheGuideIsRead();
    expectATapBesideToMoveItOn("once the bag had closed");
    listen(Equip);

    GameMessage::inst().dispatchEvent(GameMessage::EventGuide, 1);  // the first words, which set nothing going
    runFrames();
    game.waitUntilTheGuideIsRead();
    UIManager::inst().PushPanel(UIPanelType::SceneEnterHole, true, {});
    runFrames();
    ASSERT_TRUE(game.isOpen(UIPanelType::SceneEnterHole));
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide));
    expectATapBesideToMoveItOn("as the iris opened the map");
    EXPECT_TRUE(game.isOpen(UIPanelType::SceneEnterHole)) << "the iris was gone before the radio was tapped";
    game.readGuide();
}

// The step ends at the gate and not before: armed and dressed by the crate, an hour goes by and the radio keeps
// still, and the walker stays unmade until he comes to the fence.
TEST_F(Trainee, IsSentOnToTheFightOnlyAtThePaddocksGate) {
    takeTheStick();
    wear(Stick);
    wear(Shirt);
    closeTheBag();
    game.wait(2 * MinutesPerHour);
    game.readGuide();
    EXPECT_EQ(task(), Equip) << "the step ended by the crate";
    EXPECT_FALSE(walkerAbout());

    game.walkTo(Paddock);
    listen(Fight);
    game.waitFor("the walker", [this] { return walkerAbout(); });
}

// Who comes to the gate with the stick in the bag is told to take it in hand; armed, he steps back to the gate.
TEST_F(Trainee, WhoComesToTheGateUnarmedIsToldWhatToDoAndGoesOnFromThere) {
    takeTheStick();
    game.walkTo(Paddock);
    game.readGuide();
    EXPECT_TRUE(game.shows("S_6001"));
    EXPECT_EQ(task(), Equip);
    wear(Stick);
    closeTheBag();
    EXPECT_EQ(task(), Equip);

    const Vec3 gate = game.position();
    game.steer(-Right, 2);  // west, out along the lane
    game.walkTo(Paddock);
    listen(Fight);
    EXPECT_LT(distanceOnGround(game.position(), gate), 4) << "back where he was told";
}

/// Where the letters of a one-line text are drawn, in screen pixels.
Area lettersOf(const Text& text) {
    const float half = text.contentSize().y / 2;
    const Vec2 left = text.characterPosition(0), right = text.characterPosition(std::numeric_limits<int>::max());
    const Vec2 a = text.rect().toScreen(left - Vec2(0, half)), b = text.rect().toScreen(right + Vec2(0, half));
    return {glm::min(a, b), glm::max(a, b)};
}

// As the fight begins at the paddock's gate, its goal is written across the middle of the screen, where the gate hangs
// its sign: while the letters show, the signs of the world give way beneath them, as they do under the controls.
TEST_F(Trainee, TheSignsOfTheWorldGiveWayUnderANewGoal) {
    constexpr int Gate = Paddock, Fire = 2010;
    takeTheStick();
    wear(Stick);
    wear(Shirt);
    closeTheBag();
    // By the fire beside the gate first, where the goal tells him to save.
    game.walkTo(Fire);
    const auto found = std::ranges::find(OperationIconControl::mInstances, Gate, [](auto point) { return point->id; });
    ASSERT_NE(found, OperationIconControl::mInstances.end());
    const Ref<OperationIconControl> gate = *found;
    game.walkUntil(gate->object().position(), [this] { return task() == Fight; });
    const std::string goal = GameConfig::getTaskInfo(Fight)->title;
    bool written = false, overTheGate = false, pictured = false;
    std::map<std::string, std::string> seenUnder;  // each sign, where it first showed under the letters
    std::ignore = runUntil(
        [&] {
            const Ref<Object> banner = Target("textNewTaskTitle").find();
            const Ref<Text> text = banner ? banner->get<Text>() : Ref<Text>();
            if (!text || !isShown(banner) || text->text() != goal || text->alpha() <= 0) return written;
            const Area letters = lettersOf(*text);
            if (letters.isEmpty()) return written;  // flown to the task button
            written = true;
            for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
                const Ref<Object> icon = point->object().find("op_icon");
                if (!icon || !icon->isActive()) continue;
                const Vec2 middle(Camera::main()->worldToScreenPoint(icon->position()));
                overTheGate = overTheGate || (point->id == Gate && letters.contains(middle));
                const Area drawn = drawnSprite(*icon);
                if (drawn.within(letters).isEmpty()) continue;
                seenUnder.try_emplace(point->object().name(),
                                      format("from ({0:0}, {1:0}) to ({2:0}, {3:0}), under the letters from ({4:0}, "
                                             "{5:0}) to ({6:0}, {7:0})",
                                             drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y, letters.min.x,
                                             letters.min.y, letters.max.x, letters.max.y));
            }
            if (overTheGate && text->alpha() >= 1 && !std::exchange(pictured, true))
                game.screenshot("training_goal_over_the_gate");
            return false;
        },
        8);
    EXPECT_TRUE(written) << "the goal was never written";
    EXPECT_TRUE(overTheGate) << "the gate's sign never stood under the goal";
    for (const auto& [sign, where] : seenUnder) ADD_FAILURE() << "the sign of " << sign << " showed " << where;
    runFrames();
    EXPECT_FALSE(drawnSprite(*gate->object().find("op_icon")).isEmpty()) << "the gate's sign stayed away";
}

/// Picks the recipe on the open crafting panel.
void chooseRecipe(Playtest& game, int recipe) {
    for (const Ref<ItemGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<ItemGridComponent>()) {
        if (slot->id == recipe) return game.tap(slot->object());
    }
    FAIL() << "the bench offers no recipe " << recipe;
}

// The words under the dial say what letting go does: where the moment counts, early makes the poorer thing;
// where it does not, they promise nothing of the green, and an early release makes the thing all the same.
TEST(TrainingWorkbench, SaysWhetherTheMomentOfLettingGoCounts) {
    enum : int { Planks = 1, Axe = 3, Wood = 10001, Plank = 10002, Stone = 10003, Rope = 10005 };
    enum : int { AxeMade = 2013, Broken = 2090, Workbench = 2002 };
    Playtest game = Playtest::training();
    game.give(Wood, 3);
    game.give(Stone, 2);
    game.give(Rope, 1);
    game.use(Workbench);
    game.waitForPanel(UIPanelType::Make);
    GameData& data = GameData::inst();

    chooseRecipe(game, Planks);
    game.screenshot("training_workbench_any_moment");
    EXPECT_THAT(textOf("PanelMake/hint"), testing::Not(testing::HasSubstr("绿色")));
    hold("btn_make", GameConfig::getMakeInfo(Planks)->time / 4);
    EXPECT_EQ(data.getItemCount(Plank), GameConfig::getMakeInfo(Planks)->itemCount) << "made however soon";

    chooseRecipe(game, Axe);
    EXPECT_THAT(textOf("PanelMake/hint"), testing::HasSubstr("绿色"));
    hold("btn_make", GameConfig::getMakeInfo(Axe)->time / 4);
    EXPECT_EQ(data.getItemCount(Broken), 1) << "let go too soon";
    EXPECT_EQ(data.getItemCount(AxeMade), 0);
    game.screenshot("training_workbench_too_soon");
}

// The farm's workbench makes what the camp's does, and each recipe's words are true where they are read: they send
// him to no other place's bench, and the plank's say how many planks a piece of wood gives.
TEST_F(Trainee, TheFarmsWorkbenchSpeaksOnlyOfWhatItMakes) {
    constexpr int Workbench = 2002, Plank = 10002;
    game.teleportTo(Workbench);
    game.use(Workbench);
    game.waitForPanel(UIPanelType::Make);
    const auto recipes = Target("Makeitemlistview").get().getAllInChildren<ItemGridComponent>();
    ASSERT_FALSE(recipes.empty());
    for (const Ref<ItemGridComponent> recipe : recipes) {
        const int item = GameConfig::getMakeInfo(recipe->id)->itemId;
        game.tap(recipe->object());
        const std::string words = GameConfig::getItemInfo(item)->desc,
                          first = words.substr(0, words.find_first_of("\\\n"));
        EXPECT_TRUE(std::ranges::any_of(shownTexts(), [&](const std::string& shown) {
            return shown.starts_with(first);
        })) << item;
        EXPECT_THAT(words, testing::Not(testing::HasSubstr("营地"))) << item;
        if (item == Plank) {
            EXPECT_THAT(words, testing::HasSubstr("一份木材做两块")) << "one wood gives two planks";
        }
    }
    game.screenshot("training_workbench_recipes");
}

}  // namespace
}  // namespace test
