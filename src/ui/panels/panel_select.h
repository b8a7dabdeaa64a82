#pragma once

#include <functional>

#include "ui/framework/item_slot_list.h"
#include "ui/framework/ui_panel_base.h"

namespace game {

/// Lets the player choose one stack of the bag. The opener sets both fields right after the push.
class PanelSelect : public UIPanelBase {
public:
    enum class ItemSelectType { quickitem = 0, seed = 1 };

    /// Any other value lists every stack.
    ItemSelectType itemType = ItemSelectType::seed;
    /// Gets the stack's serial; is not called when nothing is chosen.
    std::function<void(int serial)> onSelectedCallBack;

    void onEnter() override;
    void onExit() override;

private:
    bool offers(const ItemInfo& info) const;

    ItemSlotList slots_;
};

}  // namespace game
