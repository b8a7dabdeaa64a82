#pragma once

#include "ui/framework/ui_panel_base.h"

namespace game {

/// A keypad for up to ten digits.
class PanelNumber final : public UIPanelBase {
public:
    using Callback = std::function<void(int number)>;

    using UIPanelBase::show;
    /// `callback` is called only when the player confirms; a number too large for an int reads as 0.
    static void show(int num, Callback callback);

    Callback onNumInputCallBack;
    int mNum = 0;

    void onEnter() override;
    void onButtonClick(Object& button) override;
};

}  // namespace game
