/*
 * Moves stacks between the bag and a storage place, with the holder's side filtered by category
 * tabs. Each tab change lists the record again, while moves go to the game state and come back as
 * item events.
 */
#include "ui/framework/ui_manager.h"
#include "ui/panels/transfer_panel.h"

namespace game {

/// A chest, a refrigerator or a motorbike's trunk.
class PanelStorage final : public TransferPanel {
public:
    PanelStorage() : TransferPanel(GameMessage::EventStorageItemData) { bag_.stacksPerFrame = StacksPerFrame; }

    void onOpen() override {
        using enum OperationIconType;
        if (!serve({storage, Refrigerator, motorbike})) return;
        openLists();
        listen({GameMessage::EventOperationIconEnter});

        // Set silently so that no tab handler runs; the explicit load below fills the list.
        child<Toggle>("storagetab0").setOnSilently(true);
        onTabs(child("itemtypetabs"), [this](int category) { loadStorageItems(category); });
        loadStorageItems(AllItems);
    }

private:
    void loadStorageItems(int category) {
        // The category is set before `listRecord` fills the list for it.
        held_.category = category;
        state().updateStorage(holderId_);
        listRecord();
    }

    void showHolder() override {
        showSpace(state().getStorageWeightTotal(holderId_), state().getStorageMax(holderId_));
    }

    void take(const ItemPtr& item) override {
        chooseCount(item, [this, item](int count) { state().storageTakeItem(holderId_, item->id, count); });
    }

    void put(const ItemPtr& item) override {
        // Only storing reports a refusal; taking shows no message of its own.
        chooseCount(item, [this, item](int count) {
            reportRefusal(state().storagePushItem(holderId_, item->id, count), "s_storageitem_fail{0}");
        });
    }
};

GAME_PANEL(Storage);

}  // namespace game
