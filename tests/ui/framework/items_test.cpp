/*
 * Checks how items appear in the tips panel, in slots and in the bag list, within a small running
 * game. Most tests go through a table of items with the expected buttons, texts, tints or
 * categories. Some items are built on the spot by stack() and serve for display alone, while
 * give() is used where the game's own data must hold them. The last tests cover what carries over
 * in time: slots reused from the pool, and a bag list that is built over several frames while its
 * contents change.
 */
#include "support/app/panel_test.h"
#include "support/core/small_game.h"
#include "ui/framework/item_slot_list.h"
#include "ui/framework/panel_item_tips.h"

using namespace game;
using namespace test;
using namespace test::small;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ItemViews : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        startGame();
    }
    // Makes an item that is not put into the game's data. Without a value for durable it keeps the
    // one that the constructor gave it.
    static ItemPtr stack(int def, std::optional<int> durable = {}) {
        const auto item = std::make_shared<ItemData>(1, def, 1);
        item->durable = durable.value_or(item->durable);
        return item;
    }
    static void showTips(ItemPtr item, EnumTipsFrom from) {
        PanelItemTips::show(std::move(item), from);
        runFrames();
    }
    static std::string offered() {
        std::vector<std::string> names;
        for (Ref<Button> button : Target("PanelItemTips/buttons").get().getAllInChildren<Button>())
            names.push_back(button->object().name().substr(4));
        return join(names, " ");
    }
    Object& canvas() { return UIManager::inst().canvas()->object(); }
};

TEST_F(ItemViews, TipsOfferWhatFitsTheItemAndItsPlace) {
    using enum EnumTipsFrom;
    // Each case expects one button at most, and an empty string means none. The apple returns with
    // different places, as its button depends on where the tips were opened from.
    const struct {
        int item;
        EnumTipsFrom from;
        const char* buttons;
    } cases[] = {{Coat, bag, "useitem"},
                 {Apple, bag, "eatitem"},
                 {Ticket, bag, "eatitem"},
                 {Parcel, bag, "eatitem"},
                 {Recipe, bag, "learn"},
                 {Tent, bag, "putdown"},
                 {EmptyCan, bag, "recovery"},
                 {Wood, bag, ""},
                 {Apple, quick, "remove"},
                 {Coat, equipment, "remove"},
                 {Apple, finditem_find, "takeitem"},
                 {Apple, finditem_bag, ""},
                 {Apple, shop_shop, "buy"},
                 {Apple, shop_bag, "sell"},
                 {Apple, storage_bag, "putitem"},
                 {-5, bag, ""}};
    for (auto [item, from, buttons] : cases) {
        showTips(stack(item), from);
        EXPECT_EQ(offered(), buttons) << item;
    }
}

TEST_F(ItemViews, LearnedFormulaCannotBeLearnedAgain) {
    // What is learned belongs to the formula and not to the stack: the tips below are for another
    // stack of the same recipe.
    data.useItemLearn(give(Recipe)->id);
    showTips(stack(Recipe), EnumTipsFrom::bag);
    EXPECT_EQ(textOf("btn_learn"), tr("s_learned"));
    EXPECT_FALSE(Target("btn_learn").get().get<Button>()->isInteractable());
    showTips(stack(WeightBook), EnumTipsFrom::bag);
    // This book has not been learned yet, so its button works and closes the tips.
    tap("btn_learn");
    EXPECT_FALSE(isOpen(UIPanelType::ItemTips));
}

TEST_F(ItemViews, ConditionShowsInTheTipsAndTintsTheSlot) {
    // The tint grows as the condition falls: an oil can at 60 of 600 has a tenth left and gets
    // 0.9. The pistol at 7.2 of 9.0 is not tinted yet, and at 0 it gets the full tint and the word
    // for expired. Wood and Worm have no condition, whatever number they carry.
    const struct {
        int item, durable;
        std::string title, value;
        float tint;
    } cases[] = {
        {Apple, 600, tr("s_durable_eat"), "0.3/0.4", 0.4f}, {RottenApple, 0, tr("s_durable_eat"), "0.0/0.0", 1},
        {Bottle, 3, tr("s_durable_bottle"), "3/3", 0},      {OilCan, 60, tr("s_durable_oil"), "60/600", 0.9f},
        {Pistol, 7200, tr("s_durable"), "7.2/9.0", 0},      {Pistol, 0, tr("s_durable"), tr("s_expire"), 1},
        {Wood, 0, tr("s_durable"), tr("s_durable_no"), 0},  {Worm, 1, tr("s_durable"), tr("s_durable_no"), 0}};
    // One slot serves all cases, so the tint of one item must also be taken back for the next, as
    // from the rotten apple's 1 to the bottle's 0.
    const Ref<ItemGridComponent> slot = ItemGridComponent::create(canvas());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        showTips(stack(c.item, c.durable), EnumTipsFrom::bag);
        EXPECT_EQ(textOf("text_durable_title"), c.title);
        EXPECT_EQ(textOf("text_durable"), c.value);
        slot->setItem(stack(c.item, c.durable));
        EXPECT_NEAR(UIHelper::child<Image>(slot->object(), "bg").alpha(), c.tint, 0.001f);
    }
}

TEST_F(ItemViews, SlotFromThePoolKeepsNothingOfItsLastUse) {
    int taps = 0;
    Ref<ShopItemGridComponent> slot = ShopItemGridComponent::create(canvas());
    const Ref<Object> object = slot->object();
    slot->setItem(stack(Apple));
    slot->onTap([&] { ++taps; });
    EXPECT_EQ(textOf("txt_price"), "coin x15");
    GOPool::DestroyGameObject(object);
    // Gives the pool time to take the slot back before the next one is asked for.
    runSeconds(1);

    slot = ShopItemGridComponent::create(canvas());
    slot->setItem(stack(Wood));
    // Unless the very same object comes back, the checks below prove nothing about reuse.
    ASSERT_EQ(Ref(&slot->object()), object);
    tap(object);
    // The tap handler of the first use must be gone, and so must its price, as Wood shows none.
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(textOf("txt_price"), "");
    // Creating the slot again must not add a second component to the object.
    EXPECT_EQ(object->getAll<GridComponent>().size(), 1u);
}

TEST_F(ItemViews, Categories) {
    // Pairs that are easily mixed up stand side by side: a bottle is food but an empty one is not,
    // and cartridges go with the weapons while a battery does not go with the gear. The id -5
    // falls to the other items.
    const std::pair<int, ItemCategory> cases[] = {
        {Apple, FoodItems},       {Bottle, FoodItems},    {Worm, FoodItems},      {EmptyBottle, OtherItems},
        {Coat, GearItems},        {Lamp, GearItems},      {Battery, OtherItems},  {Axe, WeaponItems},
        {Cartridge, WeaponItems}, {Grenade, WeaponItems}, {Recipe, ReadingItems}, {WeightBook, ReadingItems},
        {Rod, OtherItems},        {-5, OtherItems}};
    for (auto [item, category] : cases) EXPECT_EQ(itemCategory(GameConfig::getItemInfo(item)), category) << item;
}

struct PacedBag : UIPanelBase {
    void onOpen() override {
        // When the panel is opened again the row is already there and must not be added twice.
        if (!findChild("bag")) UIHelper::addRow(object(), "ui/PanelActor.prefab");
        // Set before open(), which already builds the first slots at this pace.
        bag.stacksPerFrame = 12;
        bag.open(*this, "grid_items", "itemtypes");
    }
    BagList bag;
};

TEST_F(ItemViews, BagBuiltOverFramesListsEachStackOnceWhateverHappensMeanwhile) {
    ItemPtr last;
    // Coats for even and knives for odd numbers, 15 of each, so the last stack is a knife.
    for (int i = 0; i < 30; ++i) last = give(i % 2 ? Knife : Coat);
    panel_table::registerPanel<PacedBag>(UIPanelType::Wait);
    BagList& bag = UIManager::inst().push<PacedBag>(UIPanelType::Wait)->bag;
    // The first step has built 12 of the 30 slots, so the changes below fall in the middle of the
    // work.
    EXPECT_EQ(bag.slots().size(), 12u);

    // Narrows the list to weapons while it is still being filled.
    Target("toggle_itemtype4").get().get<Toggle>()->setOn(true);
    data.removeItem(last->id, false);
    give(Axe);
    give(Apple);
    runFrames(4);
    const std::vector<int> listed = itemsIn("grid_items");
    // 15 knives less the one removed. With the new axe that makes 15 stacks, so neither the coats
    // nor the apple may be listed, and no stack twice.
    EXPECT_EQ(std::ranges::count(listed, Knife), 14);
    EXPECT_EQ(std::ranges::count(listed, Axe), 1);
    EXPECT_EQ(listed.size(), 15u);
}

}  // namespace
