/*
 * Links the player's bag with the holder that he stands at. Taps open the details dialog, whose
 * answer reaches the subclass's `take` or `put`; those usually pass through a count dialog before
 * the game state is changed. The state answers with an item event, and only then is the holder's
 * slot redrawn. A subclass binds the holder first, then opens the lists, then lists the record.
 */
#include "ui/panels/transfer_panel.h"

#include <algorithm>

#include "ui/framework/panel_item_num.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

constexpr float GramsPerKilogram = 1000;

}  // namespace

TransferPanel::TransferPanel(int itemEvent, EnumTipsFrom bagSide, EnumTipsFrom holderSide) : itemEvent_(itemEvent) {
    bag_.onTap = [this, bagSide](const ItemPtr& item) {
        PanelItemTips::show(item, bagSide, [this](EnumTipsButton, const ItemPtr& chosen) { put(chosen); });
    };
    held_.onTap = [this, holderSide](const ItemPtr& item) {
        PanelItemTips::show(item, holderSide, [this](EnumTipsButton, const ItemPtr& chosen) { take(chosen); });
    };
}

void TransferPanel::serveFirstPoint() {
    mOPI = OperationIconControl::FirstIcon();
    holderId_ = mOPI ? mOPI->id : 0;
}

bool TransferPanel::serve(std::initializer_list<OperationIconType> kinds) {
    const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
    // The kind is checked before anything is bound, so a mismatch leaves `mOPI` and `holderId_`
    // untouched.
    if (!point || std::ranges::count(kinds, point->type) == 0) {
        close();
        return false;
    }
    serveFirstPoint();
    return true;
}

void TransferPanel::openLists(std::string_view content) {
    bag_.open(*this);
    held_.attach(child(content));
    listen({itemEvent_});
}

void TransferPanel::listRecord() {
    held_.show(state().getOPIconData(holderId_, true)->items());
    showHolder();
}

void TransferPanel::onExit() {
    // These dialogs hold callbacks that capture this panel, so they must not outlive its closing.
    for (UIPanelType dialog : {UIPanelType::Number, UIPanelType::ItemNum, UIPanelType::ItemTips}) {
        UIManager::inst().popPanelWithType(dialog);
    }
    mOPI = {};
    UIPanelBase::onExit();
}

void TransferPanel::onButtonClick(Object& button) {
    if (button.name() == "btn_return") {
        close();
    } else if (button.name() == "btn_pickall") {
        pickAll();
    }
}

void TransferPanel::onGameMessage(int id, const EventData& data) {
    if (id == GameMessage::EventOperationIconEnter) {
        // Also closes when no holder was bound at all.
        if (!mOPI || OperationIconControl::FirstIcon() != mOPI) close();
    } else if (id == itemEvent_) {
        const int holder = data[0];
        // The event may concern another holder, whose changes do not belong in this list.
        if (holder == holderId_) onHeldItemData(data[1], data[2]);
    }
}

void TransferPanel::onHeldItemData(int serial, int count) {
    // The count is the new total, not a difference: above 0 the slot is added or refreshed, and at
    // 0 the serial leaves the list.
    count > 0 ? held_.put(heldItem(serial)) : held_.remove(serial);
    showHolder();
}

void TransferPanel::chooseCount(const ItemPtr& stack, Move move, int room) {
    // A stack of 8 with room for 5 asks for up to 5; with room for 1 or less, one is moved without
    // a question.
    const int most = std::min(stack->count, room);
    if (most <= 1) return move(1);  // a full holder answers the move with its refusal
    PanelItemNum::show(most, withinStack(stack, std::move(move)));
}

TransferPanel::Move TransferPanel::withinStack(ItemPtr stack, Move move) {
    return [stack = std::move(stack), move = std::move(move)](int chosen) {
        // If 6 were chosen but the stack has shrunk to 4, 4 are moved; if it is empty, nothing
        // happens.
        if (const int count = std::min(chosen, stack->count); count > 0) move(count);
    };
}

void TransferPanel::reportRefusal(StoreResult result, const char* keyPattern) {
    // Refusals are negative: -3 fills the pattern with 3. Zero and above show nothing.
    if (result < 0) PanelMessage::showMessage(format(keyPattern, -result));
}

void TransferPanel::showSpace(int usedGrams, int capacityGrams) const {
    setText("txt_space",
            format("{0:0.000}/{1:0.000}KG", usedGrams / GramsPerKilogram, capacityGrams / GramsPerKilogram));
}

}  // namespace game
