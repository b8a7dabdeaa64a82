#include <algorithm>
#include <ostream>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "support/app/panel_test.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1;

bool inReach(int id) {
    return std::ranges::any_of(OperationIconControl::enterList, [&](const auto& point) { return point->id == id; });
}

// In the camp's infirmary the medicine cabinet (1) and the lab table beside it (2) are both in reach. He searches the
// cabinet with its button and takes all; a few seconds later his thumb goes for the 2 that was the table's, and it
// still is: emptying the cabinet dims its button but moves no number from one thing to another.
TEST(NumberedButtons, KeepTheirThingsWhenOneIsSearchedEmpty) {
    constexpr int LabTable = 1037, Cabinet = 1038;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(Cabinet);
    const Ref<OperationIconControl> table = findLive(OperationIconControl::mInstances, LabTable);
    ASSERT_TRUE(table);
    game.steerUntil(flat(table->object().position() - game.position()), [] { return inReach(LabTable); });
    game.wait(0.5f);
    ASSERT_TRUE(inReach(Cabinet) && inReach(LabTable)) << "the cabinet and the table are both in reach";
    ASSERT_EQ(OperationIconControl::FirstIcon()->id, Cabinet) << "the cabinet came in reach first";

    game.tap("btn_opbtn0");
    game.waitForPanel(UIPanelType::Pick);
    game.wait(1.5f);
    game.tap("btn_pickall");
    game.readGuide();
    game.wait(2);
    game.screenshot("numbers_after_a_search");
    game.tap("btn_opbtn1");
    game.wait(0.5f);
    EXPECT_FALSE(game.shows("s_Emptybox")) << "button 2 searched the emptied cabinet";
    EXPECT_TRUE(game.isOpen(UIPanelType::Make)) << "button 2 was the table's";
}

// 全部拾取 shuts the loot window by itself. A player who looked at it a moment ago taps its ✕ out of habit, seconds
// later, where it lay over the minimap: that tap opens no map. A tap on the minimap beside that spot, or on the spot
// once the moment has passed, or a second tap, opens it.
struct AfterTakeAll {
    const char* name;
    float after;
    bool atTheCross, opens;
};
void PrintTo(const AfterTakeAll& tap, std::ostream* out) { *out << tap.name; }
class TapAfterTakeAll : public testing::TestWithParam<AfterTakeAll> {};

TEST_P(TapAfterTakeAll, OpensTheMapOnlyWhenNotMeantForTheLootWindowsCross) {
    constexpr int CampCrate = 1028;
    const AfterTakeAll& one = GetParam();
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.use(CampCrate);
    game.waitForPanel(UIPanelType::Pick);
    const Ref<Object> cross = UIManager::inst().findOpen(UIPanelType::Pick)->object().findDeep("btn_return");
    const Area crossArea = Rect::of(*cross).screenArea();
    const Area minimap = Rect::of(Target("btn_minimap").get()).screenArea();
    ASSERT_TRUE(minimap.contains(crossArea.center())) << "the ✕ lies off the minimap";
    // Below the ✕, on the minimap.
    const Vec2 beside{crossArea.center().x, crossArea.min.y - 12};
    ASSERT_TRUE(minimap.contains(beside) && !crossArea.contains(beside));
    game.wait(1.5f);
    game.tap("btn_pickall");
    ASSERT_FALSE(game.isOpen(UIPanelType::Pick)) << "take all shuts the window";
    game.wait(one.after);
    tapAt(one.atTheCross ? crossArea.center() : beside);
    game.wait(1);
    EXPECT_EQ(game.isOpen(UIPanelType::Map), one.opens) << one.name;
    if (game.isOpen(UIPanelType::Map)) return;
    game.wait(2);
    tapAt(crossArea.center());
    game.wait(1);
    EXPECT_TRUE(game.isOpen(UIPanelType::Map)) << "a second tap";
}

// 全部拾取 shuts the loot window by itself. A player who looked at it a moment ago taps its ✕ out of habit, seconds
// later, where it lay over the minimap: that tap opens no map. A tap on the minimap beside that spot, or on the spot
// once the moment has passed, or a second tap, opens it.
INSTANTIATE_TEST_SUITE_P(Looting, TapAfterTakeAll,
                         testing::Values(AfterTakeAll{"CrossThreeSecondsAfter", 3, true, false},
                                         AfterTakeAll{"MinimapBesideTheCrossTwoSecondsAfter", 2, false, true},
                                         AfterTakeAll{"CrossSevenSecondsAfter", 7, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the bag open he dismantles one of three stones: throwing stones come into the bag while he looks at it. Two
// seconds later he taps the stones again where he saw them, and they are there: what arrives while the bag is open
// takes the end of its list and moves no cell under his finger. Opened again, the bag is sorted by kind.
TEST(OpenBag, MovesNoCellWhenSomethingArrives) {
    constexpr int Stone = 10003, ThrowingStone = 3013;
    Playtest game = Playtest::newGame();
    game.give(Stone, 3);
    game.tap("btn_bag");
    game.wait(1);
    const Vec2 stonesAt = Rect::of(slotOf("grid_items", Stone)).screenArea().center();
    game.tapSlot("grid_items", Stone);
    game.tap("PanelItemTips/btn_recovery");
    game.tap("PanelItemNum/btn_putitem");
    ASSERT_GT(GameData::inst().getItemCount(ThrowingStone), 0);
    ASSERT_EQ(GameData::inst().getItemCount(Stone), 2);
    game.wait(2);
    tapAt(stonesAt);
    game.wait(0.3f);
    ASSERT_TRUE(game.isOpen(UIPanelType::ItemTips));
    EXPECT_EQ(textOf("PanelItemTips/txt_item_name"), GameConfig::getItemInfo(Stone)->name)
        << "the stones' cell was taken by what came";
    game.tap("PanelItemTips/btn_return");
    game.tap("btn_return");
    game.wait(1);
    game.tap("btn_bag");
    const std::vector<int> reopened = itemsIn("grid_items");
    EXPECT_TRUE(std::ranges::is_sorted(reopened)) << "the bag opened again is sorted by kind";
}

// With four rows of stacks the bag's list shows three and a part: pushed up, its last row shows whole, labels and all.
TEST(OpenBag, ShowsItsLastRowWholeOnceItIsPushedUp) {
    const int kinds[] = {1101, 1102, 1120, 1301, 1302, 1403, 1406, 1411, 1110, 1201, 1202, 1505, 3013, 10003, 4001};
    Playtest game = Playtest::newGame();
    for (const int kind : kinds) game.give(kind);
    game.tap("btn_bag");
    game.wait(1);
    Object& list = Target("grid_items").get();
    ASSERT_GE(itemsIn("grid_items").size(), 19u);
    const Area view = Rect::of(*list.parent()).screenArea();
    const auto lowestLabel = [&] {
        float lowest = view.max.y;
        for (const Ref<ItemGridComponent> slot : list.getAllInChildren<ItemGridComponent>()) {
            for (const Ref<Text> text : slot->object().getAllInChildren<Text>()) {
                if (text->object().isActive() && !text->text().empty())
                    lowest = std::min(lowest, Rect::of(text->object()).screenArea().min.y);
            }
        }
        return lowest;
    };
    ASSERT_LT(lowestLabel(), view.min.y) << "the last row is cut as the bag opens";
    for (int push = 0; push < 3; ++push) drag("grid_items", {0, 600});
    game.wait(1);
    game.screenshot("bag_pushed_up");
    EXPECT_GE(lowestLabel(), view.min.y) << "the foot of the last row's label against the list's lower edge";
}

// Walking up the road to 北岭哨站, in the town and in the woods, the minimap names that exit on its rim, where the
// round north mark also goes as the view turns: the name keeps clear of the mark, and of the minimap's own name, by a
// gap that the eye sees.
TEST(MinimapExitName, KeepsClearOfTheNorthMark) {
    constexpr float Gap = 3;
    const struct {
        int map, gate;
        float x;
    } roads[] = {{4, 4026, 0}, {3, 3030, 30}};
    Playtest game = Playtest::newGame({.map = roads[0].map});
    const auto gapBetween = [](const Area& a, const Area& b) {
        return glm::length(glm::max(Vec2(0), glm::max(a.min - b.max, b.min - a.max)));
    };
    for (const auto& road : roads) {
        if (road.map != GameData::inst().playerData.map) game.travelTo(road.map);
        game.clearCreatures();
        int seen = 0;
        for (const float z : {30.f, 44.f, 50.f}) {
            game.walkTo(Vec3{road.x, 0.5f, z}, 1.5f);
            for (int turn = 0; turn < 12; ++turn) {
                // A drag on the world turns the view, and the minimap with it.
                if (turn > 0) drag(Target("panelCameraSlider"), {60, 0});
                game.wait(0.3f);
                const Ref<Object> holder = Target("btn_minimap").get().findDeep(format("exitname_{0}", road.gate));
                const Ref<Object> name = holder ? holder->findDeep("txt_name") : nullptr;
                if (!name || !name->isActive()) continue;
                ++seen;
                const Vec2 scale = Rect::of(*name).screenArea().size() / Rect::of(*name).size();
                Area letters = Rect::of(*name).screenArea();
                const Vec2 spare = glm::max(Vec2(0), letters.size() - name->get<Text>()->contentSize() * scale);
                letters.min += spare * 0.5f;
                letters.max -= spare * 0.5f;
                for (const char* badge : {"btn_minimap/north", "btn_minimap/name"}) {
                    EXPECT_GE(gapBetween(letters, Rect::of(Target(badge).get()).screenArea()), Gap)
                        << badge << " on map " << road.map << " at z " << z << " after " << turn << " drags";
                }
            }
        }
        EXPECT_GT(seen, 0) << "the minimap never named the road north on map " << road.map;
    }
}

}  // namespace
}  // namespace test
