/*
 * Runs the drying rack and the fermentation barrel through one panel class, with a Process table
 * supplying the list name, state functions and messages that differ. On entering, the holder is
 * found, its pieces are brought up to date and the lists are opened, in that order. A routine then
 * repeats the update while the panel is open. Taking, putting and collecting call the game state
 * through the table's member pointers, with the holder's id as first argument.
 */
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/transfer_panel.h"

namespace game {

namespace {

/// What tells a drying rack from a fermentation barrel.
struct Process {
    OperationIconType kind;
    const char* list;
    // A null row means that this holder cannot process the item; the bag's filter relies on it.
    const ConversionInfo* (*rowOf)(int def);
    void (GameData::*update)(int holder);
    bool (GameData::*take)(int holder, int serial, int count);
    StoreResult (GameData::*put)(int holder, int serial, int count);
    int (GameData::*pickAll)(int holder);
    const char *takeRefused, *putRefused, *pickedSome, *pickedNone;
};

constexpr Process Drying = {
    .kind = OperationIconType::dryingTable,
    .list = "dryingListView",
    .rowOf = GameConfig::getDryingInfo,
    .update = &GameData::updateDryingTable,
    .take = &GameData::dryrackTakeItem,
    .put = &GameData::dryrackPushItem,
    .pickAll = &GameData::dryrackPickAll,
    .takeRefused = "s_dryrackPick_fail",
    .putRefused = "s_storageitem_fail{0}",
    .pickedSome = "s_dryrackPickAll_ok",
    .pickedNone = "s_dryrackPickAll_fail",
};

constexpr Process Fermenting = {
    .kind = OperationIconType::fermentationTable,
    .list = "fermentationListView",
    .rowOf = GameConfig::getFermentationInfo,
    .update = &GameData::updateFermentationTable,
    .take = &GameData::fermentationTakeItem,
    .put = &GameData::fermentationPushItem,
    .pickAll = &GameData::fermentationPickAll,
    .takeRefused = "s_fermentationPick_fail",
    .putRefused = "s_fermentationput_fail{0}",
    .pickedSome = "s_fermentationPickAll_ok",
    .pickedNone = "s_fermentationPickAll_fail",
};

/// A holder that turns items into others over time. Each piece has a slot of its own, with its progress.
class ProcessingPanel : public TransferPanel {
public:
    explicit ProcessingPanel(const Process& process)
        : TransferPanel(GameMessage::EventStorageItemData), process_(process) {
        // Hides from the bag whatever has no conversion row, so only items this holder can work on
        // are offered.
        bag_.filter = [this](const ItemData& item) { return process_.rowOf(item.def) != nullptr; };
        held_.footer = ItemSlotList::Footer::progress;
    }

    void onEnter() override {
        TransferPanel::onEnter();
        // Without a holder of the right kind nothing below may run, since it all works on
        // holderId_.
        if (!serve({process_.kind})) return;
        // Comes before the lists open, so that they start with current progress.
        advance();
        bag_.emptyNote = findChild("txt_bagempty");
        openLists(process_.list);
        listRecord();
        listen({GameMessage::EventOperationIconEnter});
        start(keepUp());
    }

    void onExit() override {
        // Stops keepUp() before the base class winds up, so that it cannot wake and touch the
        // slots of a closed panel.
        stopRoutines();
        TransferPanel::onExit();
    }

private:
    /// A second after the opening and each second after that; the opening itself brought the pieces up to date.
    Routine keepUp() {
        for (;;) {
            co_await waitSeconds(1);
            advance();
            // The pieces were just advanced in the state; their slots must be told to draw the new
            // progress.
            for (Ref<ItemGridComponent> slot : held_.slots()) slot->updateData();
        }
    }

    void advance() { std::invoke(process_.update, state(), holderId_); }

    void take(const ItemPtr& item) override {
        // One at a time, as each piece has its own slot.
        if (!std::invoke(process_.take, state(), holderId_, item->id, 1))
            PanelMessage::showMessage(process_.takeRefused);
    }

    void put(const ItemPtr& item) override {
        chooseCount(
            item,
            [this, item](int count) {
                reportRefusal(std::invoke(process_.put, state(), holderId_, item->id, count), process_.putRefused);
            },
            state().processingRoom(holderId_));
    }

    void pickAll() override {
        const int taken = std::invoke(process_.pickAll, state(), holderId_);
        PanelMessage::showMessage(taken != 0 ? process_.pickedSome : process_.pickedNone);
    }

    // Held by reference, so the table must outlive the panel; Drying and Fermenting last as long
    // as the program.
    const Process& process_;
};

class PanelDryrack final : public ProcessingPanel {
public:
    PanelDryrack() : ProcessingPanel(Drying) {}
};

class PanelFermentation final : public ProcessingPanel {
public:
    PanelFermentation() : ProcessingPanel(Fermenting) {}
};

}  // namespace

GAME_PANEL(Dryrack);
GAME_PANEL(Fermentation);

}  // namespace game
