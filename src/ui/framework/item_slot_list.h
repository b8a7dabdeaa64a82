#pragma once

#include <functional>
#include <vector>

#include "ui/framework/item_grid.h"
#include "ui/framework/ui_panel_base.h"

namespace game {

/// The tabs of an item list.
enum ItemCategory : int { AllItems = 0, FoodItems, MedicineItems, GearItems, WeaponItems, ReadingItems, OtherItems };

/// `OtherItems` for null.
ItemCategory itemCategory(const ItemInfo* info);

/// The slots of one scrolling list of stacks, as a member of a panel. Each slot's `id` is its stack's serial.
class ItemSlotList {
public:
    /// A slot was tapped.
    std::function<void(const ItemPtr& item)> onTap;
    /// Stacks of another `ItemCategory` get no slot.
    int category = AllItems;
    /// What the slots show below the item: a rack's or a barrel's progress, or a shop's price.
    enum class Footer { none, progress, price };
    Footer footer = Footer::none;
    /// When set, shown while the list has no slot: it says why, where a filter may leave the list empty.
    Ref<Object> emptyNote;
    /// The list is built in order of definition. A stack that arrives while it is shown goes to its end, as every
    /// arrival does, so that no slot moves while the player looks at it; it takes its place at the next build.
    bool sorted = false;

    ItemSlotList() = default;
    ItemSlotList(const ItemSlotList&) = delete;

    /// `content` is the parent of the slots. Before any other call.
    void attach(Object& content) { content_ = content; }

    /// Replaces the list and scrolls to its top.
    void show(const ItemList& items);
    /// Fills the stack's slot again, or adds one at the end. Nothing for null.
    void put(const ItemPtr& item);
    /// The same, but adds no slot.
    void refresh(const ItemPtr& item);
    void remove(int serial);
    void clear();

    Ref<ItemGridComponent> find(int serial) const;
    const std::vector<Ref<ItemGridComponent>>& slots() const { return slots_; }

private:
    bool admits(const ItemData& item) const;
    void add(const ItemPtr& item, std::size_t at);
    void fill(ItemGridComponent& slot, const ItemPtr& item) const;
    void truncate(std::size_t count);
    void showEmptyNote() const;

    Ref<Object> content_;
    std::vector<Ref<ItemGridComponent>> slots_;
};

/// The player's bag in a panel: its slots, its tabs and the weight line, kept up to date until the panel's exit step.
/// The template "ui/parts/bag.prefab" has the children it needs.
///
///     bag_.onTap = [this](const ItemPtr& item) { PanelItemTips::show(item, EnumTipsFrom::storage_bag, …); };
///     bag_.open(*this);
class BagList : public ItemSlotList {
public:
    /// Above 0, the list is built over several frames.
    int stacksPerFrame = 0;
    /// When set, the list holds only the stacks it accepts, also those that join the bag later.
    std::function<bool(const ItemData&)> filter;

    /// At each opening of the panel, which must have "txt_weight" and the list's content. The tabs are optional,
    /// and the chosen one is kept between openings.
    void open(UIPanelBase& panel, std::string_view content = "bagitemlistview",
              std::string_view tabs = "bagitemtypetabs");
    void rebuild();
    void showWeight();

private:
    void onBagMessage(int id, const EventData& data);
    Routine buildInSteps(ItemList items);

    Ref<UIPanelBase> panel_;
    RunningRoutine building_;
};

}  // namespace game
