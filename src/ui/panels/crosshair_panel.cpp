/*
 * Lets the player drag a crosshair over the world while the subclass judges each spot. A drag
 * moves the crosshair within the margins, then hands `aim` a ray through the place where it came
 * to rest.
 */
#include "ui/panels/crosshair_panel.h"

#include "engine/render/camera.h"
#include "ui/framework/ui_event_listener.h"

namespace game {

namespace {
constexpr float EdgeMargin = 30, BottomMargin = 100;
}

void CrosshairPanel::onEnter() {
    UIPanelBase::onEnter();
    listen({GameMessage::EventUICancel});
    crosshair().setAnchoredPosition({});
    mDragEventListener = child("img_center").getOrAdd<UIEventListener>();
    mDragEventListener->clear();
    mDragEventListener->onDrag.add(this, [this](const PointerEvent& event) { onDrag(event); });
}

void CrosshairPanel::onExit() {
    if (mDragEventListener) mDragEventListener->clear();
    UIPanelBase::onExit();
}

void CrosshairPanel::onButtonClick(Object& button) {
    if (button.name() == "btn_ok") return confirm();
    if (button.name() == "btn_cancel") return close();
}

void CrosshairPanel::onGameMessage(int, const EventData&) { close(); }

void CrosshairPanel::moveCrosshair(Vec2 screenPoint) {
    const Rect& screen = Rect::of(object());
    const Area area = screen.area();
    // Clamped in the panel's own units: an area from (-400, -300) to (400, 300) keeps x within
    // -370 to 370 and y within -200 to 270.
    crosshair().setAnchoredPosition(
        glm::clamp(screen.toLocal(screenPoint), area.min + Vec2(EdgeMargin, BottomMargin), area.max - EdgeMargin));
}

void CrosshairPanel::onDrag(const PointerEvent& event) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return;
    const Vec2 before = crosshair().anchoredPosition();
    moveCrosshair(event.position);
    // The ray follows the clamped crosshair and not the finger, so the spot judged is the one the
    // player sees marked.
    if (!aim(camera->screenPointToRay(Vec2(crosshair().object().position())))) crosshair().setAnchoredPosition(before);
}

float CrosshairPanel::reach(float metres) {
    const Ref<Camera> camera = Camera::main();
    return metres + (camera ? camera->standBack : 0);
}

}  // namespace game
