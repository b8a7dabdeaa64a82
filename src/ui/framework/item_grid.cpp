/*
 * Fills item, shop and building slots taken from the object pool. `takeSlot` fetches a prefab and
 * adds the slot's component; the setters then draw icon, title, count and wear through `showFace`
 * and `setWear`. When a slot goes back to the pool, `onRecovery` drops its listeners and the
 * component but not the drawn content, so a setter writes blanks where it has nothing to show.
 */
#include "ui/framework/item_grid.h"

#include <algorithm>

#include "core/config/game_config.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"

namespace game {

ENGINE_COMPONENT(ItemGridBoxSet);

namespace {

constexpr const char* PlainSlot = "ui/ItemGrid.prefab";
constexpr float LeastShownWear = 0.3f;

template <class Slot>
Ref<Slot> takeSlot(const char* prefab, Ref<Object> parent) {
    const Ref<Object> slot = GOPool::inst().GetGameObjectWithPrefabName(prefab, parent);
    if (!slot) return {};
    // A pooled slot may come back with the position of its last use.
    Rect::of(*slot).setAnchoredPosition({});
    return slot->add<Slot>();
}

std::string countOf(const ItemData& item) { return "x" + std::to_string(item.count); }

/// The time a piece still has to go, in whole hours rounded up, or in minutes within the last hour.
std::string timeLeft(int minutes) {
    // 59 stays in minutes, 60 gives 1 hour and 61 gives 2.
    return minutes < 60 ? tr("s_process_left_minutes", minutes) : tr("s_process_left_hours", (minutes + 59) / 60);
}

}  // namespace

// The opacity of the wear tint. With a full durability of 100, 80 left is a loss of 0.2, below the
// threshold, and shows nothing; 40 left shows 0.6. An item without durability gets the full tint
// if it rots and none otherwise.
float wearShown(const ItemData& item, const ItemInfo& info) {
    if (info.durable < 1) return info.isRot() ? 1 : 0;
    const float lost = 1 - static_cast<float>(item.durable) / static_cast<float>(info.durable);
    return lost < LeastShownWear ? 0 : clamp01(lost);
}

std::string iconOf(const ItemData& item, const ItemInfo& info) {
    constexpr int Quarters = 4;
    // Full and empty bottles keep the plain icon. This also returns whenever `info.durable` is 0,
    // so the division below never meets it.
    if (info.itemType != ITEMTYPE_BOTTLE || item.durable <= 0 || item.durable >= info.durable)
        return info.getIconPath();
    // Quarters are rounded up and kept from 1 to 3: out of 100, 30 gives (120 + 99) / 100 = 2, and
    // 90 gives 4, cut to 3.
    const int left = std::clamp((item.durable * Quarters + info.durable - 1) / info.durable, 1, Quarters - 1);
    return format("item/icon/item{0}_{1}.png", info.img, left);
}

void GridComponent::created() { setWear(0); }

void GridComponent::onRecovery() {
    UIHelper::dropListeners(object());
    destroy(this);
}

void GridComponent::onTap(std::function<void()> action) {
    Signal<>& click = object().getInChildren<Button>(Inactive::Include)->onClick;
    // A slot has one action at a time; without this, a second `onTap` would leave both in place.
    click.clear();
    click.add(this, [action = std::move(action)] {
        UIHelper::playClick();
        action();
    });
}

void GridComponent::showFace(const std::string& icon, const std::string& title, std::string count) {
    UIHelper::child<Image>(object(), "img_icon").setPicture(icon.empty() ? nullptr : SpritePool::GetSprite(icon));
    UIHelper::setText(object(), "txt_title", title);
    UIHelper::setText(object(), "txt_count", std::move(count));
}

void GridComponent::setWear(float alpha) {
    // A prefab without a "bg" simply shows no wear.
    if (const Ref<Image> tint = UIHelper::find<Image>(object(), "bg")) tint->setAlpha(alpha);
}

Ref<ItemGridComponent> ItemGridComponent::create(Ref<Object> parent, bool isEx) {
    return takeSlot<ItemGridComponent>(isEx ? "ui/ItemGridEx.prefab" : PlainSlot, parent);
}

void ItemGridComponent::created() {
    // A slot made on a hidden page is created only when that shows, after it was filled.
    if (!Data) GridComponent::created();
    m_slider = object().getInChildren<Slider>(Inactive::Include);
    setSlider(0);
}

void ItemGridComponent::setItem(ItemPtr data) {
    Data = std::move(data);
    const ItemInfo* info = Data ? Data->info() : nullptr;
    // A slot from the pool still shows what it last held.
    info ? showFace(iconOf(*Data, *info), info->name, countOf(*Data)) : showFace("", "", "");
    setWear(info ? wearShown(*Data, *info) : 0);
}

void ItemGridComponent::setItemInfo(const ItemInfo& info) {
    // With no item held, a later `updateData` leaves the slot as it is.
    Data = nullptr;
    showFace(info.getIconPath(), info.name, "");
    setWear(0);
}

void ItemGridComponent::updateData() {
    if (!Data) return;
    setWear(0);  // here `durable` counts minutes, which are no wear
    // `np0` is the whole time and `durable` what is left of it: 30 of 120 gives 0.75. With no
    // whole time the bar is full.
    setSlider(Data->np0 > 0 ? 1 - static_cast<float>(Data->durable) / static_cast<float>(Data->np0) : 1);
    // A piece is one of one, so its corner carries the time still to go in place of the count.
    if (Data->np0 > 0 && Data->durable > 0) UIHelper::setText(object(), "txt_count", timeLeft(Data->durable));
}

void ItemGridComponent::setSlider(float v) {
    if (m_slider) m_slider->setValue(v);
}

Ref<ShopItemGridComponent> ShopItemGridComponent::create(Ref<Object> parent) {
    return takeSlot<ShopItemGridComponent>("ui/ShopItemGrid.prefab", parent);
}

void ShopItemGridComponent::setItem(ItemPtr data) {
    Data = std::move(data);
    id = Data ? Data->id : 0;
    const ItemInfo* info = Data ? Data->info() : nullptr;
    // Stays null for an unknown item or currency, and the price is then blank.
    const ItemInfo* money = info ? GameConfig::getItemInfo(info->priceitem) : nullptr;
    info ? showFace(info->getIconPath(), info->name, countOf(*Data)) : showFace("", "", "");
    UIHelper::setText(object(), "txt_price", money ? format("{0} x{1}", money->name, info->buyprice) : "");
}

Ref<BuildGridComponent> BuildGridComponent::create(int builddef, Ref<Object> parent, Callback callback) {
    const Ref<BuildGridComponent> slot = takeSlot<BuildGridComponent>(PlainSlot, parent);
    if (!slot) return {};
    slot->init(builddef);
    // Without a callback the button's listeners are left alone.
    if (callback) slot->onTap([slot, callback = std::move(callback)] { callback(*slot); });
    return slot;
}

void BuildGridComponent::init(int def) {
    id = def;
    const BuildInfo* info = GameConfig::getBuildInfo(def);
    // An unknown definition gives a blank slot that still keeps its `id`.
    info ? showFace(info->getIconPath(), info->name, "") : showFace("", "", "");
}

}  // namespace game
