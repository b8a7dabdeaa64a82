/*
 * Fills a scrolling list with pooled slots and keeps the bag's version of it in step with the
 * player's items. A slot is bound to its stack in fill; show reuses slots by position, while put,
 * refresh and remove look one up by the stack's serial. BagList narrows the stacks twice: its own
 * filter picks them from the game data, then admits drops those of another tab. The slots need a
 * parent, so attach or open comes first.
 */
#include "ui/framework/item_slot_list.h"

#include <algorithm>

#include "core/state/game_data.h"

namespace game {

// The order of the tests decides: a medicine that can also be eaten lands in MedicineItems,
// because its type is tested before canEat.
ItemCategory itemCategory(const ItemInfo* info) {
    if (!info) return OtherItems;
    const int type = info->itemType;
    if (type == ITEMTYPE_MEDICINE) return MedicineItems;
    if (info->canEat()) return FoodItems;
    if (type >= ITEMTYPE_CLOTHES && type <= ITEMTYPE_LIGHTING) return GearItems;
    if ((type >= ITEMTYPE_WEAPON && type <= ITEMTYPE_BULLET) || type == ITEMTYPE_GRENADE) return WeaponItems;
    if (type == ITEMTYPE_FORMULA || type == ITEMTYPE_MAP || type == ITEMTYPE_SKILLBOOK) return ReadingItems;
    return OtherItems;
}

bool ItemSlotList::admits(const ItemData& item) const {
    return category == AllItems || category == itemCategory(item.info());
}

// Slots are matched by position, not by serial: with 5 slots and 3 admitted stacks, the first 3
// are filled again and truncate gives up the other 2.
void ItemSlotList::show(const ItemList& items) {
    // The slots that are there are filled again: the pool would not hand them back in time.
    std::size_t used = 0;
    for (const ItemPtr& item : items) {
        if (!admits(*item)) continue;
        used < slots_.size() ? fill(*slots_[used], item) : add(item, used);
        ++used;
    }
    truncate(used);
    UIHelper::scrollToTop(*content_);
    showEmptyNote();
}

void ItemSlotList::add(const ItemPtr& item, std::size_t at) {
    const Ref<ItemGridComponent> slot = footer == Footer::price
                                            ? Ref<ItemGridComponent>(ShopItemGridComponent::create(content_))
                                            : ItemGridComponent::create(content_, footer == Footer::progress);
    if (!slot) return;
    // After a slot that could not be created, show counts on past the end, so the position is cut
    // to the size before it becomes an iterator offset.
    at = std::min(at, slots_.size());
    if (at < slots_.size()) slot->object().setSiblingIndex(slots_[at]->object().siblingIndex());
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), slot);
    fill(*slot, item);
    showEmptyNote();
}

void ItemSlotList::fill(ItemGridComponent& slot, const ItemPtr& item) const {
    slot.id = item->id;
    slot.setItem(item);
    if (footer == Footer::progress) slot.updateData();
    // The list's onTap is read at the tap, so it may be set after the slots are filled. The
    // handler holds this, so the list must outlive it.
    slot.onTap([this, item] {
        if (onTap) onTap(item);
    });
}

void ItemSlotList::put(const ItemPtr& item) {
    if (!item) return;
    // A stack that already has a slot is filled without asking admits, so putting it twice makes
    // no second slot.
    if (const Ref<ItemGridComponent> slot = find(item->id)) {
        fill(*slot, item);
    } else if (admits(*item)) {
        // Put among the sorted slots, it pushed those after it on under a finger that was on its way to one of them.
        add(item, slots_.size());
    }
}

void ItemSlotList::refresh(const ItemPtr& item) {
    if (const Ref<ItemGridComponent> slot = item ? find(item->id) : nullptr) fill(*slot, item);
}

void ItemSlotList::remove(int serial) {
    const Ref<ItemGridComponent> slot = find(serial);
    if (!slot) return;
    std::erase(slots_, slot);
    GOPool::DestroyGameObject(slot->object());
    showEmptyNote();
}

void ItemSlotList::clear() {
    truncate(0);
    showEmptyNote();
}

void ItemSlotList::truncate(std::size_t count) {
    for (; slots_.size() > count; slots_.pop_back()) {
        const Ref<ItemGridComponent> slot = slots_.back();
        // A slot that is already doomed is only dropped from the list, not destroyed a second
        // time.
        if (slot && !slot->object().isDoomed()) GOPool::DestroyGameObject(slot->object());
    }
}

void ItemSlotList::showEmptyNote() const {
    if (emptyNote) emptyNote->setActive(slots_.empty());
}

Ref<ItemGridComponent> ItemSlotList::find(int serial) const {
    if (serial == 0) return nullptr;
    const auto found = std::ranges::find_if(slots_, [&](auto slot) { return slot->id == serial; });
    return found == slots_.end() ? nullptr : *found;
}

void BagList::open(UIPanelBase& panel, std::string_view content, std::string_view tabs) {
    panel_ = panel;
    attach(panel.child(content));
    if (const Ref<Object> toggles = panel.findChild(tabs)) {
        panel.onTabs(*toggles, [this](int chosen) {
            // Stores the new tab and compares it with the former one, so choosing the current tab
            // again builds nothing.
            if (std::exchange(category, chosen) != chosen) rebuild();
        });
    }
    for (int id : {GameMessage::EventItemDataRemoved, GameMessage::EventItemDataAdd, GameMessage::EventItemDataChange,
                   GameMessage::EventBagWeightChange}) {
        GameMessage::inst().addEventListener(id, &panel, std::bind_front(&BagList::onBagMessage, this));
    }
    rebuild();
}

void BagList::rebuild() {
    // An earlier build still running would go on putting its old stacks into the new list.
    building_.stop();
    showWeight();
    ItemList items;
    for (const auto& [serial, item] : GameData::inst().playerData.items) {
        if (!filter || filter(*item)) items.push_back(item);
    }
    if (sorted) std::ranges::stable_sort(items, {}, &ItemData::def);
    if (stacksPerFrame <= 0) return show(items);
    show({});
    building_ = panel_->start(buildInSteps(std::move(items)));
}

// Takes the list by value, since the routine outlives the rebuild that starts it. Stacks that get
// no slot count too: with stacksPerFrame 4 and 10 stacks, it waits after the 4th and the 8th.
Routine BagList::buildInSteps(ItemList items) {
    int done = 0;
    for (const ItemPtr& item : items) {
        put(GameData::inst().getItemData(item->id));  // it may have left the bag meanwhile
        if (++done % stacksPerFrame == 0) co_await nextFrame();
    }
}

void BagList::showWeight() { panel_->setText("txt_weight", GameData::inst().itemsWeightStr()); }

void BagList::onBagMessage(int id, const EventData& data) {
    // Returns before data[0] is read as a serial, which only the other messages need.
    if (id == GameMessage::EventBagWeightChange) return showWeight();
    const int serial = data[0];
    if (id == GameMessage::EventItemDataAdd) {
        const ItemPtr item = GameData::inst().getItemData(serial);
        // put checks the tab alone, so the filter has to be asked here.
        if (item && (!filter || filter(*item))) put(item);
    } else if (id == GameMessage::EventItemDataChange) {
        refresh(GameData::inst().getItemData(serial));
    } else {
        // Serial 0 empties the whole list.
        serial == 0 ? clear() : remove(serial);
    }
}

}  // namespace game
