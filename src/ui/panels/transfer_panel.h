#pragma once

#include <limits>

#include "core/state/game_data.h"
#include "ui/framework/item_slot_list.h"
#include "ui/framework/panel_item_tips.h"
#include "world/map/operation_icon_control.h"

namespace game {

/// A panel with the player's bag on one side and, on the other, the items of the holder that he stands at.
///
/// A tap on a slot opens the item's details, whose button leads to `take` or `put`. The lists change only in answer
/// to the game's messages. The dialogs close with the panel, so nothing is moved once the holder is out of reach.
class TransferPanel : public UIPanelBase {
public:
    void onExit() override;
    void onButtonClick(Object& button) override;
    /// Closes on `EventOperationIconEnter` when the holder is no longer first in reach; a blow closes it too
    /// (`UIManager::closesAtABlow`).
    void onGameMessage(int id, const EventData& data) override;
    /// Nothing moves at a blow: what he meant to take or put is where it was.
    const char* wordAtABlow() const override { return "s_blowshut"; }

protected:
    using Move = std::function<void(int count)>;

    /// A long bag is listed over several frames, so that the panel opens at once.
    static constexpr int StacksPerFrame = 12;

    /// `itemEvent` is the message that carries the holder's id, a serial and its new count.
    explicit TransferPanel(int itemEvent, EnumTipsFrom bagSide = EnumTipsFrom::storage_bag,
                           EnumTipsFrom holderSide = EnumTipsFrom::finditem_find);

    /// Takes the first point in reach as the holder. When it is of none of these kinds, closes and answers false.
    bool serve(std::initializer_list<OperationIconType> kinds);
    /// Takes whatever is first in reach, even nothing.
    void serveFirstPoint();
    /// Lists the bag and follows both sides from now on. `content` is the parent of the holder's slots.
    void openLists(std::string_view content = "finditemlistview");
    /// Lists what the holder's record holds.
    void listRecord();

    /// The details dialog's button was tapped for a stack of the holder, or of the bag.
    virtual void take(const ItemPtr& item) = 0;
    virtual void put(const ItemPtr& /*item*/) {}
    virtual void pickAll() {}
    virtual ItemPtr heldItem(int serial) const { return state().storageGetItem(holderId_, serial); }
    /// Writes the texts about the holder; called after each change of its items.
    virtual void showHolder() {}

    /// Moves a single item at once, and asks how many of a larger stack, offering no more than `room`.
    static void chooseCount(const ItemPtr& stack, Move move, int room = std::numeric_limits<int>::max());
    /// For a count dialog's answer: the stack may have shrunk while the dialog was open.
    static Move withinStack(ItemPtr stack, Move move);
    /// Shows the text whose key is the pattern filled with the refusal's number.
    static void reportRefusal(StoreResult result, const char* keyPattern);
    void showSpace(int usedGrams, int capacityGrams) const;

    static GameData& state() { return GameData::inst(); }

    BagList bag_;
    ItemSlotList held_;
    Ref<OperationIconControl> mOPI;  ///< empty while the panel is closed
    int holderId_ = 0;

private:
    void onHeldItemData(int serial, int count);

    int itemEvent_;
};

}  // namespace game
