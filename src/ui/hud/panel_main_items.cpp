#include <ranges>

#include "core/script/game_function.h"
#include "ui/framework/button_cd.h"
#include "ui/framework/item_grid.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"

namespace game {

using namespace hud;

namespace {

constexpr float QuickSlotRest = 0.2f;
constexpr int WeightReminders = 10;
constexpr float WeightReminderInterval = 10;

/// Null for an empty slot.
ItemPtr quickStack(int index) {
    const int serial = state().playerData.quickItems[index];
    return serial > 0 ? state().getItemData(serial) : nullptr;
}

/// What was said of counts in this frame, so that several stacks that one step filled or emptied read as one line, and
/// so that everything one step gave (a task's reward of several items) reads as one line too: over any other panel only
/// the newest line shows, and separate lines would hide all but the last item. What a list of actions gave, though,
/// has a line of its own, apart from what the player took in the same step: a crate's line lists what the crate held.
struct SaidCount {
    int frame = -1;
    int source = 0;                            // the run of actions that gave it, 0 for none
    std::vector<std::pair<int, int>> changes;  // item definition, change; gains of several items, or one loss
    std::string line;
};
std::vector<SaidCount> saidThisFrame;

std::string lineOf(const SaidCount& said) {
    std::string line;
    for (const auto& [def, change] : said.changes) {
        const ItemInfo* row = GameConfig::getItemInfo(def);
        if (!row) continue;
        if (!line.empty()) line += "  ";
        // A no-break space joins a name and its count: a wrapped line breaks between items, never within one.
        line += format(change > 0 ? "{0}\u00a0+{1}" : "{0}\u00a0{1}", row->name, change);
    }
    return line;
}

void announceCount(const ItemInfo* row, int change) {
    if (!row || change == 0) return;
    const int frame = Time::frameCount(), source = GameFunction::inst().runUnderWay();
    if (!saidThisFrame.empty() && saidThisFrame.front().frame != frame) saidThisFrame.clear();
    // The latest line of the same source that this change joins: gains join gains, a loss only the same item's loss.
    const auto joined = std::ranges::find_if(saidThisFrame | std::views::reverse, [&](const SaidCount& said) {
        if (said.source != source || said.changes.empty()) return false;
        const auto [def, earlier] = said.changes.front();
        return change > 0 ? earlier > 0 : said.changes.size() == 1 && def == row->id && earlier < 0;
    });
    SaidCount& said = joined != saidThisFrame.rend() ? *joined : saidThisFrame.emplace_back(SaidCount{frame, source});
    const std::string before = said.line;
    auto same = std::ranges::find(said.changes, row->id, &std::pair<int, int>::first);
    if (same != said.changes.end()) {
        same->second = safeAdd(same->second, change);
    } else {
        said.changes.emplace_back(row->id, change);
    }
    said.line = lineOf(said);
    PanelMessage::showCount(said.line, before);
}

}  // namespace

void PanelMain::onQuickChange(int index) {
    const Ref<Object> slot = m_quickbar->find(format("btn_quick{0}", index));
    const Ref<Object> icon = slot ? slot->find("icon") : nullptr;
    if (!icon || !PlayerData::isQuickSlot(index)) return;

    const ItemPtr stack = quickStack(index);
    const ItemInfo* row = rowOf(stack);
    slot->get<ButtonCD>()->CD = QuickSlotRest;
    if (stack && !row) return;
    icon->setActive(row != nullptr);
    if (row) icon->get<Image>()->setPicture(SpritePool::GetSprite(iconOf(*stack, *row)));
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
