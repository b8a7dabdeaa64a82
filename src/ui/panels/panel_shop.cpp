/*
 * Runs the trade with the merchant that the player stands at. Entering binds that merchant, has
 * the game check his stock for a refresh, then lists both sides. A tapped stack comes back from
 * the base class as a purchase or a sale; a trade that cannot happen is refused with a message,
 * and any other asks for a count. The count goes to the game state, and its result is turned into
 * a message.
 */
#include <algorithm>

#include "ui/framework/panel_item_num.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/transfer_panel.h"

namespace game {

namespace {

// An id without a row gives an empty name, so the texts built from it still appear.
std::string nameOfItem(int def) {
    const ItemInfo* info = GameConfig::getItemInfo(def);
    return info ? info->name : "";
}

// A result without a case of its own shows its number. `take` also uses the `CannotAfford` text
// without asking the game state.
std::string messageFor(BuyResult result) {
    switch (result) {
        case Bought: return "S_buyok";
        case CannotAfford: return "S_buyfail_2";
        default: return tr("S_buyfail_0", static_cast<int>(result));
    }
}

std::string messageFor(SellResult result) {
    switch (result) {
        case Sold: return "卖出物品成功";
        case ShopCannotAfford: return "对方没有那么多瓶盖";
        case Worthless: return "对方不收这件东西";
        default: return format("卖出物品失败 错误{0}", static_cast<int>(result));
    }
}

}  // namespace

/// Trade with a merchant. Even a single item goes through the count dialog, which shows the price.
class PanelShop final : public TransferPanel {
public:
    PanelShop() : TransferPanel(GameMessage::EventShopItemData, EnumTipsFrom::shop_bag, EnumTipsFrom::shop_shop) {
        held_.footer = ItemSlotList::Footer::price;
    }

    void onEnter() override {
        TransferPanel::onEnter();
        // When the first point in reach is no shop, `serve` has already closed the panel and no
        // holder is set, so nothing below may run.
        if (!serve({OperationIconType::shop})) return;
        // Comes before the lists are filled, so that they show the stock as it stands after the
        // check.
        state().checkShopRefresh(holderId_);
        openLists();
        // `openLists` has subscribed to the shop's own item event. Of these, the first lets the
        // base close the panel when the merchant is no longer first in reach, and the others bring
        // the purse up to date when items change.
        listRecord();
        listen({GameMessage::EventOperationIconEnter, GameMessage::EventItemDataRemoved, GameMessage::EventItemDataAdd,
                GameMessage::EventItemDataChange});
    }

    void onGameMessage(int id, const EventData& data) override {
        TransferPanel::onGameMessage(id, data);
        showPurse();
    }

private:
    /// What the player has to pay with, in the currency in which the merchant pays him.
    void showPurse() {
        setText("txt_purse",
                tr("s_shop_purse", nameOfItem(GameConfig::goldid), state().getItemCount(GameConfig::goldid)));
    }

    ItemPtr heldItem(int serial) const override { return state().shopGetItem(holderId_, serial); }

    void showHolder() override {
        const int funds = state().getOPIconData(holderId_, true)->m_param[0];
        setText("txt_gold", tr("S_shopItem", nameOfItem(GameConfig::goldid), funds));
        showPurse();
    }

    void take(const ItemPtr& item) override {
        const ItemInfo* info = item->info();
        if (!info) return;
        // The dialog offers no more than the player can pay for, and does not open when he can pay for none.
        int most = item->count;
        // With 25 of the currency, a price of 10 and a stack of 8, this gives min(8, 25 / 10) = 2.
        // A price of 0 skips the division and leaves the whole stack on offer.
        if (info->buyprice > 0) most = std::min(most, state().getItemCount(info->priceitem) / info->buyprice);
        if (most < 1) {
            PanelMessage::showMessage(messageFor(CannotAfford));
            return;
        }
        trade(item, most, info->buyprice, info->priceitem, [this, item](int count) {
            PanelMessage::showMessage(messageFor(state().shopBuyItem(holderId_, item->id, count)));
        });
    }

    void put(const ItemPtr& item) override {
        const ItemInfo* info = item->info();
        if (!info) return;
        if (info->sellprice <= 0) {
            PanelMessage::showMessage(messageFor(Worthless));
            return;
        }
        // The merchant's funds do not limit the count offered; the result of the sale decides
        // which message is shown.
        trade(item, item->count, info->sellprice, GameConfig::goldid, [this, item](int count) {
            PanelMessage::showMessage(messageFor(state().shopSellItem(holderId_, item->id, count)));
        });
    }

    static void trade(const ItemPtr& item, int most, int price, int paidIn, Move move) {
        PanelItemNum::show(most, price, nameOfItem(item->def), nameOfItem(paidIn), withinStack(item, std::move(move)));
    }
};

GAME_PANEL(Shop);

}  // namespace game
