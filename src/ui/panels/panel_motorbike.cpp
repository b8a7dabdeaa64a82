/*
 * Shows the fuel of the motorbike at hand and turns a button press into an event or a result for
 * the opener, then closes; other buttons leave it open.
 */
#include "ui/panels/panel_motorbike.h"

#include "core/state/game_data.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"

namespace game {

GAME_PANEL(Motorbike);

void PanelMotorbike::onEnter() {
    UIPanelBase::onEnter();
    const Ref<OperationIconControl> bike = OperationIconControl::FirstIcon();
    const auto record = bike ? GameData::inst().getOPIconData(bike->id, false) : nullptr;
    // The saved record's fuel comes first, then the icon's own starting parameter, and 0 if there
    // is no icon.
    const int fuel = record ? record->m_param[0] : bike ? bike->paramAt(0) : 0;
    setText("txt_oil", format(tr("s_motorbike_fuel"), fuel, GameConfig::motorOilMax));
}

void PanelMotorbike::onButtonClick(Object& button) {
    if (button.name() == "btn_geton") {
        const Ref<OperationIconControl> bike = OperationIconControl::FirstIcon();
        // The ride starts only if the icon is still a motorbike, but the panel closes either way.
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
