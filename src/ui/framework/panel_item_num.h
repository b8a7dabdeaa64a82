#pragma once

#include "ui/framework/ui_panel_base.h"

namespace game {

/// Chooses a count. Arguments: the largest count; for a price row also the unit price, the item's name and the name
/// of what it is paid in.
class PanelItemNum final : public UIPanelBase {
public:
    using Callback = std::function<void(int count)>;

    using UIPanelBase::show;
    /// `callback` gets a count from 1 to `nummax`, and only when the player confirms.
    static void show(int nummax, Callback callback);
    static void show(int nummax, int price, const std::string& itemname, const std::string& priceitemname,
                     Callback callback);

    Callback onNumInputCallBack;

    void onEnter() override;
    void onButtonClick(Object& button) override;

private:
    void setNum(int value);
    void step(int by);

    int max = 1, num = 1, mPrice = 0;
};

}  // namespace game
