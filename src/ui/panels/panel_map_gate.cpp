#include "core/config/game_config.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"

namespace game {

namespace {

/// Names the map behind the gate in reach, for as long as the player stands at one.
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
