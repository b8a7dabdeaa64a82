/*
 * Fills the bag with 300 stacks, then walks one player through the panels of a home that list it,
 * taking a picture of each. Counts of listed entries are checked for the containers, the merchant
 * and the seed picker, while the other panels are exercised by tapping through them. The steps
 * share one running game, so each has to leave its panel before the next begins.
 */
#include "home_test.h"
#include "support/app/panel_test.h"

namespace test::home {
namespace {

using testing::SizeIs;

// Objects of the camp.
constexpr int Merchant = 1003, Motorbike = 1004, CookingFire = 1021, Well = 1022, Rack = 1025, Barrel = 1026,
              Chest = 1032, Fridge = 1033;
constexpr int Corn = 1104, Roast = 1108, PotatoSeed = 1501, CornSeed = 1502;
constexpr int BagStacks = 300;

/// A bag of 300 stacks: several of everything that the panels of a home list, and weapons to fill it up.
class LongBag : public HomeTest {
protected:
    LongBag() {
        for (int def : std::initializer_list<int>{Meat, Corn, Roast, Water, TomatoSeed, PotatoSeed, CornSeed,
                                                  Fertiliser, Plank, Nails, Stone}) {
            game.give(def, 100);
        }
        // The stack count picks the next weapon, cycling through ids 2011 to 2019: at 290 stacks,
        // 290 % 9 is 2, so 2013 is added. The loop ends only because each call adds a stack of its
        // own.
        while (data.playerData.items.size() < BagStacks)
            data.addItem(2011 + data.playerData.items.size() % 9, 1, false);
    }

    /// Waits for the bag list to be built over its frames, and looks.
    void look(const std::string& name) {
        game.wait(2);
        game.screenshot(name);
    }

    void visit(int objid) {
        game.teleportTo(objid);
        game.use(objid);
        // Using the motorbike does not lead straight to its item list; this button does.
        if (objid == Motorbike) game.tap("btn_item");
        runFrames(3);
    }
};

TEST_F(LongBag, FitsEveryPanelOfAHome) {
    // The last field is how many entries the list must hold: the whole bag, or just 5 where the
    // holder lists only part of it.
    const struct {
        int holder;
        const char *name, *list;
        int lists;
    } holders[] = {
        {Chest, "chest", "bagitemlistview", BagStacks},     {Fridge, "fridge", "bagitemlistview", BagStacks},
        {Motorbike, "trunk", "bagitemlistview", BagStacks}, {Rack, "rack", "bagitemlistview", 5},
        {Barrel, "barrel", "bagitemlistview", 5},           {Merchant, "merchant", "bagitemlistview", BagStacks}};
    for (auto [holder, name, list, lists] : holders) {
        SCOPED_TRACE(name);
        visit(holder);
        look(format("long_{0}", name));
        EXPECT_THAT(itemsIn(list), SizeIs(lists));
        game.tapSlot(list, holder == Barrel ? int{Corn} : Meat);
        game.screenshot(format("long_{0}_tips", name));
        game.tap(holder == Merchant ? "btn_sell" : "btn_putitem");
        if (game.isOpen(UIPanelType::ItemNum)) game.screenshot(format("long_{0}_count", name));
        // No button closes the panel here. Moving away must leave a single panel showing, or the
        // test stops before the next holder.
        game.teleport(Site);
        ASSERT_THAT(UIManager::inst().showingPanels(), SizeIs(1));
    }

    visit(CookingFire);
    look("long_make");
    game.tap("btn_return");
    visit(Well);
    look("long_well");
    game.tap("btn_drink");
    game.wait(2);

    game.teleport(Site - Forward * 3.0f);
    game.tap("btn_build");
    look("long_build");
    game.tap("btn_return");
    choose(Plot);
    look("long_put");
    putDownAt(Site);
    // The bag is too heavy to walk with.
    game.teleport(Site - Forward * 1.5f);
    game.wait(0.5f);
    operate(OperationIconType::farm);
    look("long_farm");
    game.tap("btn_plant");
    look("long_seeds");
    // Fits the three kinds of seed given 100 each: five stacks apiece make 15.
    EXPECT_THAT(itemsIn("sc_select"), SizeIs(15));
    game.tapSlot("sc_select", TomatoSeed);
    EXPECT_TRUE(game.shows("s_plant_ok"));

    game.tap("btn_build");
    game.tap("btn_remove");
    aimAt(Site + Up * 0.2f);
    look("long_remove");
    game.tap("btn_cancel");

    game.tap("btn_bag");
    game.tap("PanelActor/btn_quick_0");
    look("long_quick_select");
    game.tapSlot("sc_select", Roast);
    game.tap("PanelActor/btn_return");

    game.tap("btn_minimap");
    look("long_map");
    game.tap("btn_markadd");
    look("long_map_mark");
    game.tap("btn_icon_0");
    game.tap("btn_return");
    EXPECT_THAT(data.getMapMarks(), SizeIs(1));
}

}  // namespace
}  // namespace test::home
