#include "ui/panels/panel_motorbike.h"

#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"

namespace game {

GAME_PANEL(Motorbike);

void PanelMotorbike::onButtonClick(Object& button) {
    if (button.name() == "btn_geton") {
        const Ref<OperationIconControl> bike = OperationIconControl::FirstIcon();
        if (bike && bike->type == OperationIconType::motorbike) {
            GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGeton);
        }
    } else if (button.name() == "btn_item") {
        m_return = OpenTrunk;
    } else if (button.name() == "btn_oil") {
        m_return = Refuel;
    } else {
        return;
    }
    close();
}

}  // namespace game
