/*
 * Plays the moves of items between the player's bag and what holds them in the camp: storage,
 * rack, barrel, merchant, box, plant and pet. Holders starts a new game with an empty bag and
 * supplies the taps, while AtTheMerchant and PetPanel add a known stock and a dog. A test opens a
 * panel first, since put and take look for their slots in its lists, then checks the result both
 * in GameData and in what the screen shows. Game time, caps, stock and stacks are often changed
 * directly behind an open panel, to reach a state that taps alone would reach slowly or not at
 * all.
 */
#include <gmock/gmock.h>

#include "support/app/panel_test.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "world/creatures/pet_control.h"
#include "world/creatures/plant_object.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Objects of the camp.
constexpr int Merchant = 1003, Motorbike = 1004, Rack = 1025, Barrel = 1026, Crate = 1028, Chest = 1032, Fridge = 1033;
// Item definition ids. A stack in a bag or a stock also has an id of its own, the first argument
// of ItemData, and calls such as delItemByID and removeItem take that one.
constexpr int Wood = 10001, Stone = 10003, Caps = 10058, Corn = 1104, Meat = 1106, Jerky = 1112, Liquor = 1117;
constexpr int Bandage = 1302, Knife = 2012, Rifle = 2022;
constexpr int Dog = 301, BerryBush = 401;
// The player's side and the other side of a transfer panel. Rack and barrel list what they hold
// under names of their own, so take, which looks in Held, does not serve for them.
constexpr const char *Bag = "bagitemlistview", *Held = "finditemlistview";

class Holders : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the new game is already there to
    // be emptied. The items are cleared without going through GameData's own calls, hence the
    // weight is worked out anew.
    Holders() {
        game.clearCreatures();
        data.playerData.items.clear();
        data.recaleWeight();
    }

    // The motorbike's storage lies one button further than the others', behind btn_item. The
    // frames at the end let the panel open before a test reads its lists.
    void visit(int objid) {
        game.teleportTo(objid);
        game.use(objid);
        if (objid == Motorbike) tap("btn_item");
        runFrames(3);
    }

    /// Taps a slot and the details' button, and with a count also works the count dialog.
    void move(const char* list, int item, const char* button, int count = 0) {
        game.tapSlot(list, item);
        tap(button);
        // The dialog must open exactly when a count is given, so a count of 0 also claims that the
        // item moves without being asked how many. A failed ASSERT leaves this helper alone; the
        // calling test runs on.
        ASSERT_EQ(game.isOpen(UIPanelType::ItemNum), count > 0);
        // The dialog opens with one chosen, so a count of 3 takes two taps on btn_add and a count
        // of 1 takes none.
        for (int chosen = 1; chosen < count; ++chosen) tap("btn_add");
        if (count > 0) tap("btn_putitem");
    }
    // One piece of a larger stack needs a count of 1, not the default: the dialog opens for it and
    // is confirmed as it stands.
    void put(int item, int count = 0) { move(Bag, item, "btn_putitem", count); }
    void take(int item, int count = 0) { move(Held, item, "btn_takeitem", count); }
    // Checks nothing of the outcome, so it serves for moves that are meant to be refused too.
    void moveAll(const char* list, int item, const char* button) {
        game.tapSlot(list, item);
        tap(button);
        tap("btn_max");
        tap("btn_putitem");
    }

    int inBag(int item) const { return data.getItemCount(item); }
    void walkAway() { game.teleport({0, 0.6f, -3}); }
    // The main screen itself is the one panel counted. The lock is checked as well, because a
    // panel that went without releasing the player would leave him unable to move.
    void expectOnlyTheMainScreen() {
        EXPECT_THAT(UIManager::inst().showingPanels(), SizeIs(1));
        EXPECT_FALSE(UIManager::isLockPlayer);
    }

    // Must stay declared before data: members are initialised in this order, and the game has to
    // be started before its GameData is taken and the constructor's body changes it.
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
};

// The three containers share one bag, so each round has to end with the five wood and the knife
// back where they began, or the next round's counts are off.
TEST_F(Holders, ContainersTakeAndGiveByOnesAndByCount) {
    game.give(Wood, 5);
    game.give(Knife)->durable = 4000;
    for (int container : {Chest, Fridge, Motorbike}) {
        SCOPED_TRACE(container);
        visit(container);
        EXPECT_THAT(itemsIn(Held), IsEmpty());
        put(Knife);
        put(Wood, 3);
        EXPECT_THAT(itemsIn(Bag), ElementsAre(Wood));
        EXPECT_THAT(itemsIn(Held), ElementsAre(Knife, Wood));
        EXPECT_EQ(inBag(Wood), 2);
        // Weights are kept in thousandths of a kilogram. The limit is divided as an integer and
        // written with .000 after it, which matches the panel as long as the limit is a whole
        // number of kilograms.
        EXPECT_EQ(textOf("txt_space"), format("1.700/{0}.000KG", data.getStorageMax(container) / 1000));

        take(Wood, 2);
        // Three went in and two came out. The single one left then moves without a dialog, which
        // is why the next take gives no count.
        EXPECT_EQ(UIHelper::child<Text>(slotOf(Held, Wood), "txt_count").text(), "x1");
        take(Wood);
        take(Knife);
        EXPECT_THAT(itemsIn(Held), IsEmpty());
        EXPECT_EQ(inBag(Wood), 5);
        // The wear set at the start has to survive the way in and out, and from the second round
        // on it has been through the earlier containers as well.
        EXPECT_EQ(data.getItemDataByDef(Knife)->durable, 4000);
        tap("btn_return");
        expectOnlyTheMainScreen();
    }
}

// The stack is changed behind an open dialog, then removed behind open details, so that the
// confirming tap acts on something the panel read earlier.
TEST_F(Holders, RefusedOrOutdatedPutsLoseNothing) {
    const ItemPtr stones = game.give(Stone, 50);
    visit(Fridge);
    // Too much for the fridge is refused as a whole: the bag keeps all 50 instead of the fridge
    // taking what would fit.
    moveAll(Bag, Stone, "btn_putitem");
    EXPECT_TRUE(game.shows("s_storageitem_fail2"));
    EXPECT_EQ(inBag(Stone), 50);

    game.tapSlot(Bag, Stone);
    tap("btn_putitem");
    tap("btn_max");
    // The dialog stands at its maximum when 46 of the 50 stones vanish. The put must go by the 4
    // that remain, neither storing stones that are gone nor failing.
    data.delItemByID(stones->id, 46, false);
    tap("btn_putitem");
    EXPECT_EQ(data.getStorageItemCount(Fridge, Stone), 4) << "only what the stack still held";

    const ItemPtr knife = game.give(Knife);
    game.tapSlot(Bag, Knife);
    // The knife goes while its details are open, so their button refers to an id that no longer
    // exists. The put is refused and the fridge still lists the stones alone.
    data.removeItem(knife->id, false);
    tap("btn_putitem");
    EXPECT_TRUE(game.shows("s_storageitem_fail1"));
    EXPECT_THAT(itemsIn(Held), ElementsAre(Stone));
}

// Each case stops at a different depth: at the item's details, at the count dialog as it opens,
// after a tap on its number, at its maximum, and in the dialog for selling. Four of each item are
// given because a single one would be stored without a dialog.
TEST_F(Holders, LeavingMidDialogClosesEverythingAndMovesNothing) {
    game.give(Meat, 4);
    game.give(Corn, 4);
    const struct {
        int holder, item;
        std::vector<const char*> taps;
    } cases[] = {
        {Chest, Meat, {}},
        {Fridge, Meat, {"btn_putitem"}},
        {Rack, Meat, {"btn_putitem", "btn_num"}},
        {Barrel, Corn, {"btn_putitem", "btn_max"}},
        {Merchant, Meat, {"btn_sell"}},
    };
    for (const auto& [holder, item, taps] : cases) {
        SCOPED_TRACE(holder);
        visit(holder);
        // Remembered and compared afterwards rather than expected to be zero, since a holder such
        // as the merchant may have stock of his own.
        const int held = data.getStorageItemCount(holder, item);
        game.tapSlot(Bag, item);
        for (const char* button : taps) tap(button);
        walkAway();
        expectOnlyTheMainScreen();
        EXPECT_EQ(inBag(item), 4);
        EXPECT_EQ(data.getStorageItemCount(holder, item), held);
    }
}

TEST_F(Holders, TheBagKeepsItsTabAndTheChestDoesNot) {
    game.give(Bandage, 2);
    game.give(Knife);
    game.give(Wood);
    visit(Chest);
    put(Knife);
    put(Bandage, 1);
    tap("btn_return");

    // The chest's contents go through a save here, so the lists below also show that they were
    // loaded again.
    game.saveAndContinue();
    visit(Chest);
    tap("tab2");
    tap("storagetab4");
    EXPECT_THAT(itemsIn(Held), ElementsAre(Knife));
    tap("btn_return");
    visit(Chest);
    // The bag holds wood too, so a list of bandages alone shows that tab2 still applies, while the
    // chest is back to listing both of its items.
    EXPECT_THAT(itemsIn(Bag), ElementsAre(Bandage));
    EXPECT_THAT(itemsIn(Held), ElementsAre(Knife, Bandage));
    tap("storagetab4");
    EXPECT_THAT(itemsIn(Held), ElementsAre(Knife)) << "the tab chosen last time can be chosen again";
}

// Both holders go through the same course, with four places, one piece in each. The minutes are
// the full time a piece needs, and the name forms the keys of the messages.
TEST_F(Holders, RackAndBarrelGiveBackOnlyWhatIsFinished) {
    const struct {
        int holder, raw, product, minutes;
        std::string name;
        const char *list, *full;
    } cases[] = {
        {Rack, Meat, Jerky, 720, "dryrack", "dryingListView", "s_storageitem_fail2"},
        {Barrel, Corn, Liquor, 1440, "fermentation", "fermentationListView", "s_fermentationput_fail2"},
    };
    game.give(Wood);
    for (const auto& [holder, raw, product, minutes, name, list, full] : cases) {
        SCOPED_TRACE(name);
        game.give(raw, 5);
        visit(holder);
        // The wood is in the bag as well but is not listed: this side shows what the holder can
        // work on.
        EXPECT_THAT(itemsIn(Bag), ElementsAre(raw));
        game.tapSlot(Bag, raw);
        tap("btn_putitem");
        EXPECT_EQ(textOf("txt_max"), tr("s_itemnum_max", 4)) << "the dialog offers what fits";
        tap("btn_max");
        EXPECT_EQ(textOf("txt_num"), "4");
        tap("btn_putitem");
        // Four pieces take four slots instead of one stack, and the fifth is then refused and
        // stays in the bag.
        EXPECT_THAT(itemsIn(list), ElementsAre(raw, raw, raw, raw));
        put(raw);
        EXPECT_TRUE(game.shows(full));
        EXPECT_EQ(inBag(raw), 1);

        // Half the time goes by at once on the game's clock, 360 of 720 minutes for the rack. The
        // wait after it gives the open panel time to move its bars, which it does once a second.
        data.playerData.gameTime += minutes / 2;
        game.wait(4);
        EXPECT_NEAR(slotOf(list, raw).getInChildren<Slider>()->value(), 0.5, 0.03);
        EXPECT_EQ(UIHelper::child<Image>(slotOf(list, raw), "bg").color().a, 0) << "it is not marked as spoiling";
        game.screenshot(name);
        move(list, raw, "btn_takeitem");
        EXPECT_TRUE(game.shows("s_" + name + "Pick_fail"));
        tap("btn_pickall");
        EXPECT_TRUE(game.shows("s_" + name + "PickAll_fail"));

        data.playerData.gameTime += minutes / 2;
        // Just over a second, enough for one refresh of the list to show the finished products.
        game.wait(1.1f);
        EXPECT_THAT(itemsIn(list), Each(product));
        move(list, product, "btn_takeitem");
        EXPECT_EQ(inBag(product), 1);
        EXPECT_THAT(itemsIn(Bag), ElementsAre(raw)) << "what it made is not offered to it again";
        game.wait(4);
        // The last raw piece joins the three products still inside. Picking all must then bring
        // out those three, making 1 + 3 = 4 in the bag, and leave the raw one where it is.
        put(raw);
        tap("btn_pickall");
        EXPECT_TRUE(game.shows("s_" + name + "PickAll_ok"));
        EXPECT_EQ(inBag(product), 4);
        EXPECT_THAT(itemsIn(list), ElementsAre(raw));
        tap("btn_return");
    }
}

TEST_F(Holders, RackAndBarrelSayWhyTheyListNothingOfTheBag) {
    const struct {
        int holder, raw;
        const char *name, *title, *none;
    } cases[] = {
        {Rack, Meat, "rack", "s_dryrack_bag", "s_dryrack_bagempty"},
        {Barrel, Corn, "barrel", "s_fermentation_bag", "s_fermentation_bagempty"},
    };
    // The bag is not empty, so the text shown must be about what the holder can use and not about
    // the bag as a whole.
    game.give(Wood, 3);
    game.give(Knife);
    for (const auto& [holder, raw, name, title, none] : cases) {
        SCOPED_TRACE(name);
        visit(holder);
        EXPECT_THAT(itemsIn(Bag), IsEmpty());
        EXPECT_TRUE(game.shows(title)) << "the bag's side says what it lists";
        ASSERT_TRUE(isShown("txt_bagempty")) << "an empty side says why";
        EXPECT_EQ(textOf("txt_bagempty"), tr(none));
        game.screenshot(format("{0}_nothing_to_put", name));
        tap("btn_return");

        game.give(raw);
        visit(holder);
        EXPECT_THAT(itemsIn(Bag), ElementsAre(raw));
        EXPECT_FALSE(isShown("txt_bagempty"));
        put(raw);
        EXPECT_THAT(itemsIn(Bag), IsEmpty());
        EXPECT_TRUE(isShown("txt_bagempty")) << "the last of it went in";
        tap("btn_return");
    }
}

TEST_F(Holders, RackBarsMoveOnASecondAfterEachOpeningAndEverySecondAfterThat) {
    game.give(Meat);
    visit(Rack);
    put(Meat);
    // Leaves half a second on the first opening's count. Were it carried over, the bar would move
    // half a second into the second opening, within the 0.8 seconds in which it must stand still.
    game.wait(0.5f);
    tap("btn_return");

    visit(Rack);
    const auto bar = [&] { return slotOf("dryingListView", Meat).getInChildren<Slider>()->value(); };
    const float opened = bar();
    data.playerData.gameTime += 360;
    game.wait(0.8f);
    EXPECT_EQ(bar(), opened) << "not yet a second since the opening, whatever the last opening left";
    // Brings the time since the opening to 1.1 seconds, past the first refresh. The 360 minutes
    // added are half of the 720 that the meat needs, hence 0.5.
    game.wait(0.3f);
    EXPECT_NEAR(bar(), 0.5f, 0.03f);
}

TEST_F(Holders, MerchantTradesWithinBothPurses) {
    game.give(Bandage, 5);
    game.give(Rifle);
    visit(Merchant);
    // Fetched after a first visit, when the merchant has his record. m_param[0] is what he can pay
    // with, and the panel is closed and opened again so that it shows the changed stock and purse.
    const auto shop = data.getOPIconData(Merchant, false);
    const ItemInfo& bandage = *GameConfig::getItemInfo(Bandage);
    // Only the player's goods are on offer from here on.
    shop->clear();
    shop->m_param[0] = 100;
    tap("btn_return");
    visit(Merchant);

    // Trading asks for a count even for a single piece, unlike storing, so the count is 1 and not
    // 0.
    move(Bag, Rifle, "btn_sell", 1);
    EXPECT_TRUE(game.shows("对方没有那么多瓶盖"));
    EXPECT_EQ(inBag(Rifle), 1);

    move(Bag, Bandage, "btn_sell", 3);
    EXPECT_TRUE(game.shows("卖出物品成功"));
    EXPECT_EQ(inBag(Caps), 3 * bandage.sellprice);
    EXPECT_EQ(textOf("txt_gold"), tr("s_shopitem", "瓶盖", 100 - 3 * bandage.sellprice));
    EXPECT_THAT(itemsIn(Held), ElementsAre(Bandage));

    // Asked for three, the dialog stops at the one the takings pay for.
    move(Held, Bandage, "btn_buy", 3);
    EXPECT_TRUE(game.shows("s_buyok"));
    EXPECT_EQ(inBag(Bandage), 3);
    EXPECT_EQ(inBag(Caps), 3 * bandage.sellprice - bandage.buyprice);

    // Tops the purse up to exactly the price of two, so that the purchase takes the last cap and
    // the last bandage of the stock together.
    game.give(Caps, 2 * bandage.buyprice - inBag(Caps));
    move(Held, Bandage, "btn_buy", 2);
    EXPECT_TRUE(game.shows("s_buyok"));
    EXPECT_THAT(itemsIn(Held), IsEmpty());
    EXPECT_EQ(inBag(Bandage), 5);
    EXPECT_EQ(inBag(Caps), 0);

    game.tapSlot(Bag, Bandage);
    tap("btn_sell");
    game.screenshot("selling");
    // The bandages disappear while the dialog is open. The sale must fail without paying, so the
    // caps stay at 0.
    data.removeItem(data.getItemDataByDef(Bandage)->id, false);
    tap("btn_putitem");
    EXPECT_TRUE(game.shows("卖出物品失败 错误-2"));
    EXPECT_EQ(inBag(Caps), 0);
}

/// The camp's merchant with four bandages on offer and 100 caps to pay with.
class AtTheMerchant : public Holders {
protected:
    // The first visit lets the merchant take up his own stock, which is then replaced. Set before
    // it, these goods could be lost to a fill that is due. The tests therefore open the shop
    // themselves, after this.
    void SetUp() override {
        visit(Merchant);
        tap("btn_return");
        shop->m_items = ItemList{std::make_shared<ItemData>(1, Bandage, 4)};
        shop->m_param[0] = 100;
    }

    // Asked for with true, because no visit has been made yet at this point. With false the record
    // may be null, as the check in AlikeFindsAndGoodsComeAsOneStack allows for.
    const std::shared_ptr<OPIconData> shop = data.getOPIconData(Merchant, true);
    const int price = GameConfig::getItemInfo(Bandage)->buyprice;
};

TEST_F(AtTheMerchant, OffersNoMoreThanThePlayerCanPayFor) {
    visit(Merchant);
    move(Held, Bandage, "btn_buy");
    EXPECT_TRUE(game.shows("s_buyfail_2")) << "no caps: refused before any count is offered";

    // Enough for two of the four on offer with one cap over, so the dialog must stop at 2, the
    // purse end at 1 and the stock at 2.
    game.give(Caps, 2 * price + 1);
    game.tapSlot(Held, Bandage);
    tap("btn_buy");
    ASSERT_TRUE(game.isOpen(UIPanelType::ItemNum));
    EXPECT_EQ(textOf("txt_max"), tr("s_itemnum_max", 2));
    tap("btn_max");
    tap("btn_putitem");
    EXPECT_TRUE(game.shows("s_buyok"));
    EXPECT_EQ(inBag(Bandage), 2);
    EXPECT_EQ(inBag(Caps), 1);
    EXPECT_EQ(shop->getItemData(1)->count, 2);

    // Caps spent while the dialog is open still refuse the purchase.
    game.give(Caps, price - 1);
    game.tapSlot(Held, Bandage);
    tap("btn_buy");
    // The purse held 1 + (price - 1), exactly one bandage's price, which let the dialog open. One
    // cap less and the confirming tap must check again and refuse.
    data.delItem(Caps, 1, false);
    tap("btn_putitem");
    EXPECT_TRUE(game.shows("s_buyfail_2"));
    EXPECT_EQ(inBag(Bandage), 2);
}

TEST_F(AtTheMerchant, KeepsTheCapsHeIsPaid) {
    // The sums below count caps, so they mean something only while bandages are priced in them.
    ASSERT_EQ(GameConfig::getItemInfo(Bandage)->priceitem, Caps);
    const int sellprice = GameConfig::getItemInfo(Bandage)->sellprice;
    game.give(Caps, 3 * price);
    visit(Merchant);
    move(Held, Bandage, "btn_buy", 3);
    EXPECT_TRUE(game.shows("s_buyok"));
    EXPECT_EQ(inBag(Caps), 0);
    EXPECT_EQ(textOf("txt_gold"), tr("s_shopitem", "瓶盖", 100 + 3 * price));

    // Opened anew, the shop must show the same purse, so the payment has reached the merchant's
    // record and not just the text on the panel.
    tap("btn_return");
    visit(Merchant);
    EXPECT_EQ(textOf("txt_gold"), tr("s_shopitem", "瓶盖", 100 + 3 * price));
    move(Bag, Bandage, "btn_sell", 3);
    EXPECT_TRUE(game.shows("卖出物品成功"));
    EXPECT_EQ(inBag(Caps), 3 * sellprice);
    EXPECT_EQ(textOf("txt_gold"), tr("s_shopitem", "瓶盖", 100 + 3 * price - 3 * sellprice));
}

// Beside his bag the player sees what he has to pay with, and it follows each trade.
TEST_F(AtTheMerchant, ShowsThePlayersOwnCapsBesideHisBag) {
    const int sellprice = GameConfig::getItemInfo(Bandage)->sellprice;
    const auto purse = [](int caps) { return tr("s_shop_purse", "瓶盖", caps); };
    game.give(Caps, 2 * price);
    visit(Merchant);
    EXPECT_TRUE(isShown("txt_purse"));
    EXPECT_EQ(textOf("txt_purse"), purse(2 * price));
    move(Held, Bandage, "btn_buy", 1);
    EXPECT_EQ(textOf("txt_purse"), purse(price));
    move(Bag, Bandage, "btn_sell", 1);
    // From 2 * price, one bandage bought leaves price, and selling it again adds sellprice.
    EXPECT_EQ(textOf("txt_purse"), purse(price + sellprice));
    game.screenshot("shop_purse");
}

TEST_F(AtTheMerchant, NamesHisPricesAndOffersToBuyNothingThatSellsForNothing) {
    constexpr int Flax = 10009;
    // The test rests on flax selling for nothing. If the configuration gives it a price, this
    // stops the test before it misleads.
    ASSERT_EQ(GameConfig::getItemInfo(Flax)->sellprice, 0);
    const ItemInfo& bandage = *GameConfig::getItemInfo(Bandage);
    game.give(Flax, 4);
    game.give(Bandage);
    visit(Merchant);

    game.tapSlot(Bag, Flax);
    game.screenshot("merchant_refuses");
    EXPECT_TRUE(game.shows("s_tips_notbought"));
    EXPECT_FALSE(isShown("btn_sell"));
    // Closes the item's details here, not the shop, whose lists are tapped again right after.
    tap("btn_return");

    game.tapSlot(Bag, Bandage);
    EXPECT_EQ(textOf("txt_trade"), tr("s_tips_sellprice", "瓶盖", bandage.sellprice));
    EXPECT_TRUE(canTap("btn_sell"));
    tap("btn_return");

    game.tapSlot(Held, Bandage);
    game.screenshot("merchant_price");
    EXPECT_EQ(textOf("txt_trade"), tr("s_tips_buyprice", "瓶盖", bandage.buyprice));
    EXPECT_TRUE(canTap("btn_buy"));
    tap("btn_return");

    EXPECT_EQ(inBag(Flax), 4);
    EXPECT_EQ(shop->m_param[0], 100);
    // Sells past the panel, straight through GameData, to show that the rule holds there too and
    // not just through the hidden button.
    EXPECT_EQ(data.shopSellItem(Merchant, data.getItemDataByDef(Flax)->id, 4), Worthless);
    EXPECT_EQ(inBag(Flax), 4);
}

// Goods of more rows than the list shows: pushed to its end, the last row shows its prices whole.
TEST_F(AtTheMerchant, ShowsTheLastRowsPricesWholeAtTheEndOfHisGoods) {
    constexpr int Stacks = 29;
    ItemList goods;
    // The serials differ, so these are 29 separate stacks of one bandage and fill 29 slots.
    for (int serial = 1; serial <= Stacks; ++serial) goods.push_back(std::make_shared<ItemData>(serial, Bandage, 1));
    shop->m_items = goods;
    visit(Merchant);
    Object& list = Target(Held).get();
    const Area view = list.parent()->get<Rect>()->screenArea();
    // The lower edge of the lowest price, with y growing upwards on the screen. It starts from the
    // view's top, so a result below view.min.y means that some price reaches out under the list.
    const auto lowestPrice = [&] {
        float lowest = view.max.y;
        for (const Ref<Text> text : list.getAllInChildren<Text>()) {
            if (text->object().name() != "txt_price") continue;
            lowest = std::min(lowest, text->object().get<Rect>()->screenArea().min.y);
        }
        return lowest;
    };
    ASSERT_LT(lowestPrice(), view.min.y) << "more rows than the list shows at once";

    // Several long pushes, to bring the list to its end whatever one drag covers; the second after
    // them lets it come to rest before it is measured.
    for (int push = 0; push < 3; ++push) drag(Held, {0, 600});
    game.wait(1);
    game.screenshot("merchant_goods_end");
    EXPECT_GE(lowestPrice(), view.min.y) << "the foot of the last price against the list's lower edge";
}

// His goods as a restock leaves them, four rows of five or fewer, show whole as the list opens, prices and all: no row
// is cut at the list's lower edge, where only a drag would show it.
TEST_F(AtTheMerchant, ShowsFourRowsOfGoodsWholeAsTheListOpens) {
    // At five to a row both make four rows: 16 is three full rows and one more, 20 fills the last.
    for (const int stacks : {16, 20}) {
        SCOPED_TRACE(stacks);
        ItemList goods;
        for (int serial = 1; serial <= stacks; ++serial)
            goods.push_back(std::make_shared<ItemData>(serial, Bandage, 1));
        shop->m_items = goods;
        visit(Merchant);
        Object& list = Target(Held).get();
        const Area view = list.parent()->get<Rect>()->screenArea();
        float lowest = view.max.y;
        int prices = 0;
        for (const Ref<Text> text : list.getAllInChildren<Text>()) {
            if (text->object().name() != "txt_price" || !text->object().isActive()) continue;
            ++prices;
            lowest = std::min(lowest, text->object().get<Rect>()->screenArea().min.y);
        }
        // Guards the measurement: with no prices found, lowest would stay at the view's top and
        // the next check would pass for an empty list.
        EXPECT_EQ(prices, stacks);
        EXPECT_GE(lowest, view.min.y) << "the foot of the lowest price, against the list's lower edge";
        game.screenshot(format("merchant_goods_{0}", stacks));
        tap("btn_return");
        game.wait(0.3f);
    }
}

TEST_F(Holders, APanelOpenedAwayFromItsHolderClosesAtOnce) {
    const UIPanelType panels[] = {UIPanelType::Storage, UIPanelType::Dryrack, UIPanelType::Fermentation,
                                  UIPanelType::Shop};
    for (bool atAnother : {false, true}) {
        // Tried with no holder near and then beside the crate, which is a holder but not one that
        // these four panels belong to.
        atAnother ? game.teleportTo(Crate) : walkAway();
        game.wait(0.5f);
        for (UIPanelType panel : panels) {
            SCOPED_TRACE(static_cast<int>(panel));
            UIManager::inst().PushPanel(panel);
            runFrames(3);
            expectOnlyTheMainScreen();
        }
    }
}

// A box's finds and the merchant's goods are drawn one by one, so one thing may be drawn twice. Alike finds of a
// stackable thing come as one stack: they differ in nothing, and two stacks would read as two different things.
TEST_F(Holders, AlikeFindsAndGoodsComeAsOneStack) {
    // Sorting brings equal ids together, so one pass over neighbours finds a repeat. For 10001,
    // 2012, 10001 it returns 10001, as wood stacks. Repeats of a thing with a stack of 1 are
    // passed over, and 0 means none was found.
    const auto stackedTwice = [](std::vector<int> items) {
        std::ranges::sort(items);
        const auto twice = std::ranges::adjacent_find(
            items, [](int a, int b) { return a == b && GameConfig::getItemInfo(a)->stack > 1; });
        return twice == items.end() ? 0 : *twice;
    };
    for (int holder : {Merchant, Crate}) {
        // The goods are drawn by chance, so one fill proves little; twelve are looked at for each
        // holder.
        for (int fill = 1; fill <= 12; ++fill) {
            if (const auto record = data.getOPIconData(holder, false)) record->lastSec = 0;  // due for a fill
            visit(holder);
            // A box without finds opens no panel, so there would be no list to read and no button
            // to close it.
            if (!game.isOpen(holder == Merchant ? UIPanelType::Shop : UIPanelType::Pick)) continue;  // found nothing
            EXPECT_EQ(stackedTwice(itemsIn(Held)), 0) << "fill " << fill << " of " << holder;
            tap("btn_return");
        }
    }
}

TEST_F(Holders, ABoxGivesWholeStacksAndStays) {
    game.teleportTo(Crate);
    game.use(Crate);
    // Replaces the finds between the use and the panel's opening, so that the panel lists these
    // three. This is why visit, which does both in one go, is not used.
    data.getOPIconData(Crate, false)->m_items = {std::make_shared<ItemData>(1, Wood, 7),
                                                 std::make_shared<ItemData>(2, Knife, 1),
                                                 std::make_shared<ItemData>(3, Bandage, 2)};
    game.waitForPanel(UIPanelType::Pick);
    // Without a count: all seven come at once and no dialog may open, unlike taking from a chest.
    take(Wood);
    EXPECT_EQ(inBag(Wood), 7);
    EXPECT_THAT(itemsIn(Held), ElementsAre(Knife, Bandage));
    game.screenshot("pick");

    game.tapSlot(Bag, Wood);
    // A box gives but takes nothing back, so the bag's items have no button for putting them in.
    EXPECT_FALSE(isShown("btn_putitem"));
    tap("PanelItemTips/btn_return");
    tap("btn_pickall");
    expectOnlyTheMainScreen();
    EXPECT_EQ(inBag(Knife) + inBag(Bandage), 3);
    game.use(Crate);
    EXPECT_TRUE(game.shows("s_emptybox"));
}

TEST_F(Holders, APlantGoesWithItsLastFind) {
    // Away from the camp's own objects, so that useNearest finds the bush and nothing else.
    walkAway();
    for (bool allAtOnce : {false, true}) {
        const Ref<PlantObject> bush =
            PlantObject::create(GameConfig::getMonsterInfo(BerryBush), game.position() + Vec3(0.8f, 0, 0), {});
        const Ref<OperationIconControl> point = bush->object().getInChildren<OperationIconControl>();
        *point->opdata = {std::make_shared<ItemData>(1, Corn, 3), std::make_shared<ItemData>(2, Wood, 1)};
        game.wait(0.5f);
        game.useNearest();
        game.waitForPanel(UIPanelType::Pick);
        take(Corn);
        // The wood is still inside. The bush may go only when its last find does, which the next
        // line takes in either of two ways.
        EXPECT_FALSE(bush->isDead());
        allAtOnce ? tap("btn_pickall") : take(Wood);
        game.wait(0.3f);
        // The bush may be gone altogether by now, so the reference is tested before it is asked.
        // Its point of use must be gone in any case.
        EXPECT_TRUE(!bush || bush->isDead());
        EXPECT_FALSE(point);
        expectOnlyTheMainScreen();
    }
    // Two bushes with three corn and one wood each: 2 * 3 = 6 and 2 * 1 = 2.
    EXPECT_EQ(inBag(Corn), 6);
    EXPECT_EQ(inBag(Wood), 2);
}

TEST_F(Holders, ABagOfThreeHundredStacksIsListedWhole) {
    // Six kinds come first, then the loop fills up to 300 stacks with ids from 2011 to 2019 in
    // turn; at 6 stacks, for instance, it adds 2011 + 6 = 2017.
    for (int def : {Wood, Meat, Bandage, Corn, Rifle, Caps}) game.give(def, def == Rifle ? 1 : 12);
    while (data.playerData.items.size() < 300) data.addItem(2011 + data.playerData.items.size() % 9, 1, false);
    for (int holder : {Chest, Merchant, Crate}) {
        visit(holder);
        game.wait(3);
        EXPECT_THAT(itemsIn(Bag), SizeIs(300));
        game.screenshot(format("long_bag_{0}", holder));
        tap("btn_return");
    }
    visit(Chest);
    game.wait(1);
    // The last slot is tapped through its object, not looked up by item, to show that the far end
    // of the long list works too. One stack moved leaves 299.
    tap(*Target(Bag).get().childrenView().back());
    tap("btn_putitem");
    EXPECT_THAT(itemsIn(Bag), SizeIs(299));
}

// Adds a dog to an emptied world, far from the camp's holders, so that useNearest opens the pet's
// panel. The wait lets the dog appear in PetControl::pets, where visitPet looks it up.
class PetPanel : public Holders {
protected:
    PetPanel() {
        walkAway();
        data.addPet(Dog, 0);
        pet = data.playerData.pets.begin()->second;
        game.wait(0.5f);
    }

    void visitPet() {
        // The pet has no fixed place as the camp's objects do, so the player walks to wherever it
        // is now instead of using visit.
        game.walkTo(PetControl::pets.at(0)->object(), 0.9f);
        game.useNearest();
        game.waitForPanel(UIPanelType::Pet);
    }

    std::shared_ptr<PetData> pet;
};

TEST_F(PetPanel, CarriesWhatItCanAndKeepsTheChosenTemper) {
    game.give(Stone, 50);
    pet->maxWeight = 5000;
    pet->hp = pet->maxhp() / 3;
    visitPet();
    EXPECT_EQ(textOf("text_hp"), format("{0}/{1}", pet->hp, pet->maxhp()));
    tap("toggle_1");
    put(Stone, 3);
    take(Stone, 1);
    // Three stones in and one out leave two, 1.000 kg, so a stone weighs half a kilogram. The 48
    // left in the bag come to 24 kg, far over the limit of 5, and are refused as a whole.
    EXPECT_EQ(textOf("txt_space"), "1.000/5.000KG");
    game.wait(4);
    game.screenshot("pet");
    moveAll(Bag, Stone, "btn_putitem");
    EXPECT_TRUE(game.shows("s_petitem_fail2"));
    EXPECT_EQ(inBag(Stone), 48);

    // The toggle tapped earlier has not reached the pet yet: the choice is handed over as the
    // panel closes.
    EXPECT_EQ(pet->ai, 0);
    tap("btn_return");
    EXPECT_EQ(pet->ai, 1);
}

TEST_F(PetPanel, StaysComesBackAndGoesOnTheChosenMission) {
    visitPet();
    EXPECT_FALSE(isShown("btn_back"));
    tap("btn_stay");
    EXPECT_EQ(pet->task, PetTaskEnum::stay);
    game.wait(1);
    visitPet();
    // Away from the player, the pet can be called back but neither told to stay nor sent out, the
    // reverse of what the first visit offered.
    EXPECT_FALSE(isShown("btn_stay") || isShown("btn_mission"));
    tap("btn_back");
    EXPECT_EQ(pet->task, PetTaskEnum::none);

    game.wait(1);
    visitPet();
    tap("btn_mission");
    game.screenshot("pet_missions");
    tap("btn_cancel");
    EXPECT_EQ(pet->task, PetTaskEnum::none);
    // Cancelling the missions has closed the pet's panel as well, so it must be opened again from
    // the world.
    visitPet();
    tap("btn_mission");
    tap("btn_2");
    EXPECT_EQ(pet->task, PetTaskEnum::search_2);
    expectOnlyTheMainScreen();
}

TEST_F(PetPanel, IsSentAwayOnlyWhenConfirmed) {
    // Cancelling comes first, since once the dog is sent away there is no pet left to visit.
    for (bool confirmed : {false, true}) {
        visitPet();
        tap("btn_sendaway");
        tap(confirmed ? "btn_ok" : "btn_cancel");
        EXPECT_EQ(data.havePet(Dog), !confirmed);
        expectOnlyTheMainScreen();
    }
}

TEST_F(PetPanel, OnlyItsOwnDeathClosesItsPanels) {
    visitPet();
    tap("btn_mission");
    // Another pet's id in the same message must leave this panel open. The real death that follows
    // has to close both the missions and the panel beneath them.
    GameMessage::inst().dispatchEvent(GameMessage::EventPetDeath, pet->id + 1);
    EXPECT_TRUE(game.isOpen(UIPanelType::Pet));
    PetControl::pets.at(0)->kill();
    runFrames(2);
    expectOnlyTheMainScreen();
    EXPECT_EQ(pet->task, PetTaskEnum::none);
}

}  // namespace
}  // namespace test
