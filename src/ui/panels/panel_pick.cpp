#include "ui/framework/ui_manager.h"
#include "ui/panels/transfer_panel.h"
#include "world/creatures/monster_base.h"

namespace game {

/// What a search found. Stacks are taken whole, and nothing can be put back.
///
/// A box's finds are the game state's. Those of a plant or of something on the ground belong to the object itself,
/// which goes when the last of them is taken.
class PanelPick final : public TransferPanel {
public:
    PanelPick() : TransferPanel(GameMessage::EventStorageItemData, EnumTipsFrom::finditem_bag) {
        bag_.stacksPerFrame = StacksPerFrame;
    }

    void onOpen() override {
        serveFirstPoint();
        openLists();
        held_.show(finds());
        listen({GameMessage::EventOperationIconEnter});
    }

    void onExit() override {
        held_.clear();
        TransferPanel::onExit();
    }

private:
    static constexpr float VanishSeconds = 0.1f;

    bool isA(OperationIconType kind) const { return mOPI && mOPI->type == kind; }
    bool ownsItsFinds() const { return isA(OperationIconType::item) || isA(OperationIconType::plant); }

    ItemList finds() const {
        if (ownsItsFinds()) return mOPI->opdata ? *mOPI->opdata : ItemList();
        const auto box = isA(OperationIconType::box) ? state().getOPIconData(holderId_, false) : nullptr;
        return box ? box->items() : ItemList();
    }

    void take(const ItemPtr& item) override {
        if (!ownsItsFinds()) {
            state().boxTakeItem(holderId_, item->id, item->count);
            return;
        }
        gather(item);
        if (finds().empty()) clearObject();
    }

    void pickAll() override {
        if (ownsItsFinds()) {
            for (const ItemPtr& item : finds()) gather(item);
            clearObject();
            closeUnasked();
        } else if (isA(OperationIconType::box)) {
            state().boxTakeItemAll(holderId_);
            closeUnasked();
        }
    }

    void gather(const ItemPtr& item) {
        if (!mOPI->opdata || std::erase(*mOPI->opdata, item) == 0) return;
        state().addItem(item->def, item->count, true);
        held_.remove(item->id);
    }

    void clearObject() {
        // Held apart from `mOPI`, which a plant's death may clear by closing the panel.
        const Ref<OperationIconControl> point = mOPI;
        if (point->type == OperationIconType::plant) {
            if (const Ref<MonsterBase> plant = point->object().getInParents<MonsterBase>()) plant->kill();
        }
        point->disappear(VanishSeconds);
    }
};

GAME_PANEL(Pick);

}  // namespace game
