/*
 * Carries out what the player asks of a stack, either from the tips of a tapped item or from the
 * panel's own buttons. A tap in the bag selects the stack and opens its tips, whose answer comes
 * back to `onBagItemTipsCallBack`. Both ways share `tryUse` and `learn`. Questions that are
 * answered later hold the stack's serial rather than the stack, and go to `GameData` with it.
 */
#include <optional>

#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_item_num.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/panel_actor.h"

namespace game {

namespace {

constexpr std::string_view QuickButtonPrefix = "btn_quick_";

/// Tells the player when the item cannot be used.
bool tryUse(int serial) {
    const bool used = GameData::inst().useItem(serial);
    if (!used) PanelMessage::showMessage("s_eat_fail");
    return used;
}

/// The skill that a skill book raises, when it names one.
std::optional<SkillType> skillTaughtBy(const ItemPtr& book) {
    const ItemInfo* info = book ? book->info() : nullptr;
    // The range is checked before the cast, so a book with a bad skill number counts as naming
    // none.
    if (!info || info->itemType != ITEMTYPE_SKILLBOOK || info->p0() < 0 || info->p0() >= PlayerData::SkillCount) {
        return std::nullopt;
    }
    return static_cast<SkillType>(info->p0());
}

/// The bag only says that the book went; a skill book also says which skill it raised and to what.
void learn(int serial) {
    GameData& data = GameData::inst();
    // The skill and its points are read before the book is used, since afterwards the stack may be
    // gone and the old level is lost.
    const std::optional<SkillType> skill = skillTaughtBy(data.getItemData(serial));
    const int before = skill ? data.getSkillPoints(*skill) : 0;
    data.useItemLearn(serial);
    AudioManage::playAudioEffect("foodmedic");
    if (!skill) return;
    const std::string name = tr(format("S_SKILLNAME_{0}", *skill));
    const int level = data.getSkillPoints(*skill);
    // From 4 to 5 points the message says that the skill rose; a level that stays the same is
    // reported as full.
    PanelMessage::showMessage(level > before ? tr("s_skillbook_rose", name, level, GameData::MaxSkillPoints)
                                             : tr("s_skillbook_full", name, GameData::MaxSkillPoints));
}

void askToDismantle(const ItemData& item) {
    PanelItemNum::show(item.count, [serial = item.id](int count) {
        GameData::inst().itemRecoveryById(serial, count);
        AudioManage::playAudioEffect("recovery");
    });
}

}  // namespace

void PanelActor::onButtonClick(Object& button) {
    const std::string& name = button.name();
    if (name == "btn_return") {
        close();
    } else if (name == "btn_detail") {
        UIManager::inst().PushPanel(UIPanelType::ActorDetail);
    } else if (name == "btn_useitem" || name == "btn_eatitem") {
        onUseItem();
    } else if (name == "btn_learn") {
        onLearn();
    } else if (name.starts_with(QuickButtonPrefix)) {
        // "btn_quick_3" gives 3; an ending that is no number falls back to slot 0.
        onBtnQuickSelect(button, parseInt(name.substr(QuickButtonPrefix.size())).value_or(0));
    }
}

void PanelActor::onItemGridClick(const ItemPtr& item) {
    m_selectedItemData = item;
    showSelection();
    // The tips may be answered after the panel has gone, so `self` is tested before it is called.
    PanelItemTips::show(item, EnumTipsFrom::bag, [self = Ref(this)](EnumTipsButton button, const ItemPtr& tapped) {
        if (self) self->onBagItemTipsCallBack(button, tapped);
    });
}

void PanelActor::onBagItemTipsCallBack(EnumTipsButton button, const ItemPtr& item) {
    switch (button) {
        case EnumTipsButton::del:
            // A single item needs no question of how many. Both ways end in `askToDestroy`, so
            // nothing is destroyed without a confirmation.
            if (item->count <= 1) return askToDestroy(item->id, 1);
            return PanelItemNum::show(item->count, [self = Ref(this), serial = item->id](int count) {
                if (self) self->askToDestroy(serial, count);
            });
        case EnumTipsButton::use:
        case EnumTipsButton::eat: return useFromTips(*item);
        // The panel stays open here, so the selection is refreshed: a formula just learned loses
        // its learn button.
        case EnumTipsButton::learn: learn(item->id); return showSelection();
        case EnumTipsButton::map:
            if (const ItemInfo* info = item->info())
                UIManager::inst().PushPanel(UIPanelType::Map, {info->p0(), info->p1(), info->p2()});
            return;
        case EnumTipsButton::putdown:
            GameMessage::inst().dispatchEvent(GameMessage::EventPutdownTent, item->id);
            // Set before `close`, so that the panel ends with 1 after a put-down.
            m_return = 1;
            return close();
        case EnumTipsButton::recovery: return askToDismantle(*item);
        default: return;
    }
}

void PanelActor::useFromTips(const ItemData& item) {
    // Taken before the use, which may consume the stack; everything below reads `info` and no
    // longer touches `item`.
    const ItemInfo* info = item.info();
    if (!tryUse(item.id) || !info) return;
    if (info->canPutInEquipment(0)) {
        AudioManage::playAudioEffect("equip");
    } else if (info->canEat()) {
        AudioManage::playAudioEffect("foodmedic");
    }
    const EnumItemType type = info->itemType;
    // These three kinds close the panel once used; after any other kind it stays open for the next
    // item.
    if (type == ITEMTYPE_HELP || type == ITEMTYPE_MAPMOVE || type == ITEMTYPE_SCRIPT) close();
}

void PanelActor::askToDestroy(int serial, int count) {
    PanelConfirm::ask("s_destroyitem_info", this, [=] {
        GameData::inst().delItemByID(serial, count, true);
        AudioManage::playAudioEffect("destroy");
    });
}

void PanelActor::onUseItem() {
    // A failed use has already told the player why nothing happened, and the panel stays open.
    // Success closes it whatever the kind, unlike a use from the tips.
    if (!m_selectedItemData || !tryUse(m_selectedItemData->id)) return;
    AudioManage::playAudioEffect("foodmedic");
    close();
}

void PanelActor::onLearn() {
    if (!m_selectedItemData) return;
    learn(m_selectedItemData->id);
    close();
}

void PanelActor::onBtnQuickSelect(Object& button, int index) {
    // The chooser gets the slot's index with the middle x and the greatest y of the button's
    // parent on the screen, which tie it to the box that was tapped.
    const Area box = Rect::of(*button.parent()).screenArea();
    UIManager::inst().PushPanel(UIPanelType::QuickSelect, {index, box.center().x, box.max.y});
}

}  // namespace game
