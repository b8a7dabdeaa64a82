#include "ui/framework/button_cd.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"

namespace game {

using namespace hud;

namespace {

constexpr float QuickSlotRest = 0.2f;
constexpr float RestAfterEating = 3;
constexpr int WeightReminders = 10;
constexpr float WeightReminderInterval = 10;

/// Null for an empty slot.
ItemPtr quickStack(int index) {
    const int serial = state().playerData.quickItems[index];
    return serial > 0 ? state().getItemData(serial) : nullptr;
}

/// What was said last of a count, so that several stacks that one step filled or emptied read as one line.
struct SaidCount {
    int frame = -1, def = 0, change = 0;
    std::string line;
};
SaidCount lastSaid;

void announceCount(const ItemInfo* row, int change) {
    if (!row || change == 0) return;
    const SaidCount before = std::exchange(lastSaid, {Time::frameCount(), row->id, change, ""});
    const bool adds = before.frame == lastSaid.frame && before.def == row->id && (before.change > 0) == (change > 0);
    if (adds) lastSaid.change = safeAdd(before.change, change);
    lastSaid.line = format(lastSaid.change > 0 ? "{0} +{1}" : "{0} {1}", row->name, lastSaid.change);
    adds ? PanelMessage::showMessage(lastSaid.line, before.line) : say(lastSaid.line);
}

}  // namespace

void PanelMain::onQuickChange(int index) {
    const Ref<Object> slot = m_quickbar->find(format("btn_quick{0}", index));
    const Ref<Object> icon = slot ? slot->find("icon") : nullptr;
    if (!icon || !PlayerData::isQuickSlot(index)) return;

    const ItemPtr stack = quickStack(index);
    const ItemInfo* row = rowOf(stack);
    slot->get<ButtonCD>()->CD = row && row->canEat() ? RestAfterEating : QuickSlotRest;
    if (stack && !row) return;
    icon->setActive(row != nullptr);
    if (row) icon->get<Image>()->setPicture(SpritePool::GetSprite(row->getIconPath()));
    slot->getInChildren<Text>()->setText(row ? format("x{0}", stack->count) : "");
}

void PanelMain::refreshQuickSlots(int serial) {
    for (int index = 0; index < PlayerData::QuickItemMaxCount; ++index) {
        if (serial == 0 || state().playerData.quickItems[index] == serial) onQuickChange(index);
    }
}

void PanelMain::onBtnQuick(int index) {
    if (isRiding() || !PlayerData::isQuickSlot(index)) return;
    const ItemPtr stack = quickStack(index);
    if (!stack) return;
    if (const ItemInfo* row = stack->info(); row && row->itemType == ITEMTYPE_MAP) {
        UIHelper::playClick();
        panels().PushPanel(UIPanelType::Map, {row->p0(), row->p1(), row->p2()});
    } else if (!state().useQuickItem(index)) {
        say("s_eat_fail");
    }
}

void PanelMain::onItemDataAdd(int serial, int count, bool announce) {
    if (announce) announceCount(rowOf(state().getItemData(serial)), count);
}

void PanelMain::onItemDataChange(int serial, int change, bool announce) {
    refreshQuickSlots(serial);
    if (announce) announceCount(rowOf(state().getItemData(serial)), change);
}

void PanelMain::onItemDataRemoved(int serial, int change, int def, bool announce) {
    if (serial != 0 && announce) announceCount(GameConfig::getItemInfo(def), change);
    refreshQuickSlots(serial);
}

void PanelMain::onItemBad(int def) {
    if (const ItemInfo* row = GameConfig::getItemInfo(def)) say(tr("S_itembad", tr(row->name)));
}

void PanelMain::onEventWeightChange() {
    if (state().weightLevel() == 0) return _showWeightMsgC.stop();
    if (_showWeightMsgC.isRunning()) return;
    _showWeightMsgC = start(remind("s_weightalert", WeightReminders, WeightReminderInterval));
}

Routine PanelMain::remind(std::string message, int times, float interval) {
    for (int i = 0; i < times; ++i) {
        say(message);
        co_await waitSeconds(interval);
    }
}

}  // namespace game
