#include "ui/framework/panel_item_tips.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"

namespace game {

GAME_PANEL(ItemTips);

namespace {

using enum EnumTipsButton;

struct ActionButton {
    EnumTipsButton action;
    std::string_view name;
};
constexpr ActionButton ActionButtons[] = {
    {del, "btn_delitem"},     {EnumTipsButton::remove, "btn_remove"},
    {use, "btn_useitem"},     {eat, "btn_eatitem"},
    {take, "btn_takeitem"},   {put, "btn_putitem"},
    {buy, "btn_buy"},         {sell, "btn_sell"},
    {learn, "btn_learn"},     {map, "btn_map"},
    {putdown, "btn_putdown"}, {recovery, "btn_recovery"},
};

constexpr float FreshnessPerDay = 2400;
constexpr float FreshnessPerYear = FreshnessPerDay * 365;
constexpr float DurabilityPerPoint = 1000;
/// The share of its wear past which an item is told to be near its end.
constexpr float NearTheEnd = 0.7f;

struct Condition {
    std::string title, value;
};

/// An empty bottle has no fill of its own, and reads against what its filled form holds.
std::string bottleFill(const ItemData& item, const ItemInfo& info) {
    const ItemInfo* filled = info.durable == 0 ? GameConfig::getItemInfo(info.rot) : nullptr;
    if (filled && filled->durable > 0) return format("0/{0}", filled->durable);
    return format("{0}/{1}", item.durable, info.durable);
}

Condition conditionOf(const ItemData& item, const ItemInfo& info) {
    const auto inUnits = [&](float unit) {
        return format("{0:0.0}/{1:0.0}", item.durable / unit, info.durable / unit);
    };
    const std::string counted = format("{0}/{1}", item.durable, info.durable);
    switch (info.itemType) {
        case ITEMTYPE_EAT:
        case ITEMTYPE_MEDICINE:
            // Thousands of days read as no shelf life at all: what keeps for years counts in years.
            if (static_cast<float>(info.durable) > FreshnessPerYear)
                return {tr("s_durable_eat_years"), inUnits(FreshnessPerYear)};
            return {tr("s_durable_eat"), inUnits(FreshnessPerDay)};
        case ITEMTYPE_BOTTLE: return {tr("s_durable_bottle"), bottleFill(item, info)};
        case ITEMTYPE_OIL: return {tr("s_durable_oil"), counted};
        // Bait neither spoils nor wears: its table's durability only keeps it from counting as spoilt.
        case ITEMTYPE_BAIT: return {tr("s_durable"), tr("s_durable_no")};
        default:
            // A building tool wears a point for each thing built.
            if (!info.haveDurable()) return {tr("s_durable"), info.durable > 0 ? counted : tr("s_durable_no")};
            return {tr("s_durable"), item.durable >= 1 ? inUnits(DurabilityPerPoint) : tr("s_expire")};
    }
}

/// Says what the red of the item's slot means, or nothing while the slot shows none. The red deepens as the item
/// wears, and only its last stretch is told as the end coming.
std::string wearNote(const ItemData& item, const ItemInfo& info) {
    const float wear = wearShown(item, info);
    if (wear <= 0) return "";
    const bool gone = info.durable < 1 || item.durable < 1;
    const bool nearTheEnd = wear >= NearTheEnd;
    switch (info.itemType) {
        case ITEMTYPE_EAT:
        case ITEMTYPE_MEDICINE:
        case ITEMTYPE_BAIT: return tr(gone ? "s_wear_eat_gone" : nearTheEnd ? "s_wear_eat" : "s_wear_eat_some");
        case ITEMTYPE_BOTTLE:
        case ITEMTYPE_OIL: return tr(nearTheEnd ? "s_wear_fill" : "s_wear_fill_some");
        default: return tr(gone ? "s_wear_gone" : nearTheEnd ? "s_wear" : "s_wear_some");
    }
}

/// The eat button's word: what fills no stomach is drunk, and medicine is used.
const char* consumingWord(const ItemInfo& info) {
    if (!info.canEat() || info.itemType == ITEMTYPE_MEDICINE) return "s_tips_use";
    const bool fills = info.p0() == EIA_HUNGER || info.p2() == EIA_HUNGER;
    return info.itemType == ITEMTYPE_BOTTLE || (info.itemType == ITEMTYPE_EAT && !fills) ? "s_tips_drink"
                                                                                         : "s_tips_eat";
}

}  // namespace

EnumTipsButton mainActionOf(const ItemInfo& info) {
    if (info.canPutInEquipment(0)) return use;
    if (info.canEat()) return eat;
    switch (info.itemType) {
        case ITEMTYPE_HELP:
        case ITEMTYPE_MAPMOVE:
        case ITEMTYPE_SCRIPT: return eat;
        case ITEMTYPE_FORMULA:
        case ITEMTYPE_SKILLBOOK: return learn;
        case ITEMTYPE_MAP: return map;
        case ITEMTYPE_BUILDING: return putdown;
        default: return none;
    }
}

std::string itemDescription(const ItemInfo& info) {
    if (info.itemType != ITEMTYPE_SCRIPT) return replaceAll(replaceAll(info.desc, "\\t", "\t"), "\\", "\n");
    std::string text;
    GameConfig::getString(format("s_itemdesc_{0}", info.id), text);
    return text;
}

void PanelItemTips::show(ItemPtr item, EnumTipsFrom from, Callback callback) {
    const Ref<PanelItemTips> tips = UIManager::inst().push<PanelItemTips>(UIPanelType::ItemTips, {std::move(item)});
    tips->from = from;
    tips->onBtnCallBack = std::move(callback);
}

void PanelItemTips::onEnter() {
    UIPanelBase::onEnter();
    const ItemPtr* given = m_param.find<ItemPtr>(0);
    m_itemdata = given ? *given : nullptr;
    hideActions();

    const ItemInfo* info = m_itemdata ? m_itemdata->info() : nullptr;
    setShown("details", info);
    if (!info) return;
    showDetails(*info);
    showActions(*info);
}

void PanelItemTips::showDetails(const ItemInfo& info) {
    setPicture("img_selitem_icon", iconOf(*m_itemdata, info));
    setText("txt_item_name", info.name);
    setText("txt_item_desc", itemDescription(info));
    UIHelper::scrollToTop(child("txt_item_desc"));
    setText("txt_item_count", std::to_string(m_itemdata->count));
    setText("txt_item_weight", info.getWeightStr());
    const Condition condition = conditionOf(*m_itemdata, info);
    setText("text_durable_title", condition.title);
    setText("text_durable", condition.value);
    const std::string wear = wearNote(*m_itemdata, info);
    setText("txt_item_wear", wear);
    setShown("txt_item_wear", !wear.empty());
    // Alike ones sit in slots of their own: each wears by itself, and the row keeps them apart.
    const bool apart = info.stack == 1 && info.haveDurable() && info.durable >= 1;
    setText("txt_item_apart", apart ? tr("s_tips_onebyone") : "");
    setShown("txt_item_apart", apart);
}

void PanelItemTips::showActions(const ItemInfo& info) {
    switch (from) {
        case EnumTipsFrom::bag: return showBagActions(info);
        case EnumTipsFrom::quick:
        case EnumTipsFrom::equipment: return offer(EnumTipsButton::remove);
        case EnumTipsFrom::finditem_find: return offer(take);
        case EnumTipsFrom::finditem_bag: return;
        case EnumTipsFrom::shop_shop: offer(buy); return showPrice("s_tips_buyprice", info.priceitem, info.buyprice);
        case EnumTipsFrom::shop_bag:
            // What sells for nothing is not bought: no button that would only be refused.
            if (info.sellprice <= 0) {
                setText("txt_trade", tr("s_tips_notbought"));
                return setShown("txt_trade", true);
            }
            offer(sell);
            return showPrice("s_tips_sellprice", GameConfig::goldid, info.sellprice);
        case EnumTipsFrom::storage_bag: return offer(put);
    }
}

void PanelItemTips::showBagActions(const ItemInfo& info) {
    if (info.canDestroy()) offer(del);
    if (GameConfig::getRecoveryInfo(info.id)) offer(recovery);
    offer(mainActionOf(info));

    const bool learned = info.itemType == ITEMTYPE_FORMULA && GameData::inst().formulasLearned(info.p0());
    setText("btn_eatitem", tr(consumingWord(info)));
    setText("btn_learn", tr(learned ? "s_learned" : "s_learn"));
    setInteractable("btn_learn", !learned);
}

void PanelItemTips::showPrice(const char* key, int priceitem, int price) {
    const ItemInfo* paidIn = GameConfig::getItemInfo(priceitem);
    if (!paidIn) return;
    setText("txt_trade", tr(key, paidIn->name, price));
    setShown("txt_trade", true);
}

void PanelItemTips::offer(EnumTipsButton action) {
    for (const ActionButton& button : ActionButtons) {
        if (button.action == action) setShown(button.name, true);
    }
}

void PanelItemTips::hideActions() {
    for (const ActionButton& button : ActionButtons) setShown(button.name, false);
    setShown("txt_trade", false);
}

void PanelItemTips::onButtonClick(Object& button) {
    const auto tapped = std::ranges::find(ActionButtons, button.name(), &ActionButton::name);
    if (tapped != std::end(ActionButtons)) {
        if (const Callback callback = onBtnCallBack) callback(tapped->action, ItemPtr(m_itemdata));
        close();
    } else if (button.name() == "btn_return") {
        close();
    }
}

void PanelItemTips::onExit() {
    hideActions();
    UIPanelBase::onExit();
}

}  // namespace game
