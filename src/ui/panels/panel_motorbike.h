#pragma once

#include "ui/framework/ui_panel_base.h"

namespace game {

/// The menu of the motorbike in reach, with the fuel in its tank. It starts the ride itself and leaves the other
/// choices to its opener.
class PanelMotorbike final : public UIPanelBase {
public:
    /// Its results besides 0.
    enum Choice : int { OpenTrunk = 1, Refuel = 2 };

    void onEnter() override;
    void onButtonClick(Object& button) override;
};

}  // namespace game
