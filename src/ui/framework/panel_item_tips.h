#pragma once

#include "core/state/item_data.h"
#include "ui/framework/ui_panel_base.h"

namespace game {

/// Where the tapped slot lives.
enum class EnumTipsFrom { bag, quick, equipment, finditem_find, finditem_bag, shop_shop, shop_bag, storage_bag };
enum class EnumTipsButton { none, del, remove, use, eat, take, put, buy, sell, learn, map, putdown, recovery };

/// What such an item in the bag is for: use, eat, learn, map, putdown or none.
EnumTipsButton mainActionOf(const ItemInfo& info);
/// As the player reads it. A script item's `desc` is its script, so it is described by the text "s_itemdesc_" + its id.
std::string itemDescription(const ItemInfo& info);

/// An item's details, and the actions that make sense where it was tapped. Argument: the `ItemPtr`.
class PanelItemTips final : public UIPanelBase {
public:
    /// Called before the dialog closes; it may open another.
    using Callback = std::function<void(EnumTipsButton button, const ItemPtr& item)>;

    using UIPanelBase::show;
    static void show(ItemPtr item, EnumTipsFrom from, Callback callback = {});

    EnumTipsFrom from = EnumTipsFrom::bag;
    Callback onBtnCallBack;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(Object& button) override;

private:
    void showDetails(const ItemInfo& info);
    void showActions(const ItemInfo& info);
    void showBagActions(const ItemInfo& info);
    /// Beside the trade's button, what one item costs or fetches; `priceitem` is what it is counted in.
    void showPrice(const char* key, int priceitem, int price);
    void offer(EnumTipsButton action);
    void hideActions();

    ItemPtr m_itemdata;
};

}  // namespace game
