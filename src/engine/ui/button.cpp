/*
 * Decides whether a control reacts and how it shows its state. `Control` sets the tint, and
 * `Button` adds a slight shrink and passes clicks on.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(Button);

namespace {
constexpr Color HeldTint{0.78f, 0.78f, 0.78f, 1}, IdleTint{0.7f, 0.7f, 0.7f, 0.55f};
constexpr float HeldInset = 4;  // units that a button's longer side gives way at each end
}  // namespace

bool Control::isInteractable() const {
    // Starts at the control's own object, so a group beside it counts too.
    for (Ref<Object> above = object(); above; above = above->parent()) {
        if (Ref<CanvasGroup> group = above->get<CanvasGroup>(); group && !group->interactable) return false;
    }
    return interactable_;
}

void Control::style(Painter& painter) {
    if (!feedback_) return;
    if (!interactable_) return painter.tint(IdleTint);
    if (isPressed()) painter.tint(HeldTint);
}

void Button::style(Painter& painter) {
    Control::style(painter);
    if (!feedback_ || !interactable_ || !isPressed()) return;
    // The floor of 80 units limits the shrink to a tenth: a side of 160 gives 1 - 8 / 160 = 0.95,
    // one of 30 gives 0.9.
    const float longer = std::max({rect().width(), rect().height(), 20 * HeldInset});
    painter.scaleAbout(rect().screenArea().center(), 1 - 2 * HeldInset / longer);
}

void Button::pointerClicked(const PointerEvent&) {
    if (isInteractable()) onClick();
}

}  // namespace engine
