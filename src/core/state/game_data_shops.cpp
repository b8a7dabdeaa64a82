/*
 * Runs a shop's stock and purse. checkShopRefresh opens and restocks a shop, and shopBuyItem and
 * shopSellItem move goods and payment between it and the bag. The shop's object keeps the purse in
 * m_param[0] and its last goods serial in m_param[1], so goods are numbered apart from the bag's
 * stacks.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// The places of a shop's row.
enum ShopParam { GoodsGroup, RestockMinutes, RandomPicks, MoneyCeiling };

int& moneyOf(OPIconData& shop) { return shop.m_param[0]; }
int newGoodsSerial(OPIconData& shop) { return shop.m_param[1] = safeAdd(shop.m_param[1], 1); }

}  // namespace

void GameData::checkShopRefresh(int shopid) {
    const MapObjInfo* row = GameConfig::getMapObjInfo(shopid);
    if (!row) return;
    auto shop = getOPIconData(shopid, true);
    if (!shop->m_items) shop->m_items.emplace();
    // A lastSec of 0 means never stocked. With 60 minutes between restocks, goods from minute 100
    // are replaced at 161, not at 160.
    if (shop->lastSec == 0 || safeAdd(shop->lastSec, row->paramAt(RestockMinutes)) < getGameTime()) {
        shop->lastSec = getGameTime();
        moneyOf(*shop) = Random::range(row->paramAt(MoneyCeiling) / 2, row->paramAt(MoneyCeiling));
        restock(*this, *shop->m_items, row->paramAt(GoodsGroup), row->paramAt(RandomPicks),
                [&shop] { return newGoodsSerial(*shop); });
    }
    announce(GameMessage::EventShopItemRefresh, shopid);
}

BuyResult GameData::shopBuyItem(int shopid, int id, int count) {
    auto shop = getOPIconData(shopid, true);
    ItemPtr good = shop->getItemData(id);
    const ItemInfo* info = infoOf(good);
    if (!info || count < 1 || count > good->count) return NotInStock;
    // Worked out in 64 bits, since count times price can exceed an int; once the bag is known to
    // hold that many, it fits again.
    std::int64_t cost = std::int64_t{count} * info->buyprice;
    if (getItemCount(info->priceitem) < cost) return CannotAfford;

    delItem(info->priceitem, clampToInt(cost), true);
    // Caps paid go into the trader's purse, so that he can buy back with them what his funds show.
    if (info->priceitem == GameConfig::goldid) moneyOf(*shop) = clampToInt(moneyOf(*shop) + cost);
    takeIntoBag(*this, shop->m_items.value(), GameMessage::EventShopItemData, shopid, id, count);
    return Bought;
}

SellResult GameData::shopSellItem(int shopid, int id, int count) {
    auto shop = getOPIconData(shopid, true);
    if (!shop->m_items) return ShopNotOpen;
    ItemPtr stack = getItemData(id);
    if (!stack || count < 1 || count > stack->count) return NotEnoughToSell;
    if (!stack->info()) return NotSellable;
    if (stack->info()->sellprice <= 0) return Worthless;
    std::int64_t price = std::int64_t{count} * stack->info()->sellprice;
    if (moneyOf(*shop) < price) return ShopCannotAfford;

    moneyOf(*shop) = clampToInt(moneyOf(*shop) - price);
    delItemByID(id, count, true);
    addItem(GameConfig::goldid, clampToInt(price), true);
    // stack is a shared pointer, so it can still be cloned although the sale may have taken it out
    // of the bag. The shop gets a separate entry under its own serial.
    ItemPtr good = stack->clone(newGoodsSerial(*shop), count);
    shop->m_items.value().push_back(good);
    announce(GameMessage::EventShopItemData, shopid, good->id, count);
    return Sold;
}

}  // namespace game
