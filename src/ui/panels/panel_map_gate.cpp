#include "core/config/game_config.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/button.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"

namespace game {

namespace {

/// Names the map behind the gate in reach, for as long as the player stands at one. Its plate reads "go to" that map,
/// so a tap on it goes there as the button under it does.
class PanelMapGate final : public UIPanelBase {
public:
    PanelMapGate() { LockPlayer = false; }

private:
    void onEnter() override {
        UIPanelBase::onEnter();
        listen({GameMessage::EventOperationIconEnter});
        updateContext();
    }

    void onGameMessage(int, const EventData&) override { updateContext(); }

    void onButtonClick(Object& button) override {
        if (button.name() != "btn_gate") return;
        const Ref<Object> use = Scenes::findObject("btn_opbtn0");
        if (const Ref<Button> tap = use ? use->get<Button>() : nullptr) tap->onClick();
    }

    void updateContext() {
        const Ref<OperationIconControl> gate = OperationIconControl::FirstIcon();
        if (!gate || gate->type != OperationIconType::mapGate) return close();
        const MapInfo* destination = GameConfig::GetMapInfo(gate->paramAt(1));
        setText("txt_context", destination ? destination->name : "未知");
    }
};

}  // namespace

GAME_PANEL(MapGate);

}  // namespace game
