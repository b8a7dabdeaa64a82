#pragma once

#include "ui/framework/ui_panel_base.h"

namespace game {

/// A panel over the world with a crosshair to drag. "btn_cancel" and `EventUICancel` close it with 0.
class CrosshairPanel : public UIPanelBase {
public:
    CrosshairPanel() { HideOther = true; }

    void onEnter() override;
    void onExit() override;
    void onButtonClick(Object& button) override;
    void onGameMessage(int id, const EventData& data) override;

protected:
    /// The crosshair was dragged, and `ray` runs through it from the camera. False sends the crosshair back.
    virtual bool aim(const Ray& ray) = 0;
    /// "btn_ok" was tapped.
    virtual void confirm() = 0;
    /// As near to a screen point as the margins let it.
    void moveCrosshair(Vec2 screenPoint);
    /// How far along the ray to look for `metres` of reach: a camera that stands back for a longer lens
    /// (`Camera::standBack`) reaches as far past it as a nearer one would.
    static float reach(float metres);

private:
    Rect& crosshair() const { return child<Rect>("PanelBG"); }
    void onDrag(const PointerEvent& event);

    Ref<PointerTrigger> mDragEventListener;
};

}  // namespace game
