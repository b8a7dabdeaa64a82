/*
 * Translates between a scroll value and the place of a handle on its track. A drag becomes a value
 * in setValue(), which asks the linked view to scroll; the view then reports back through show(),
 * which moves the handle and signals a change. With no view, setValue() calls show() directly.
 */
#include "engine/ui/scroll_view.h"

namespace engine {

ENGINE_COMPONENT(Scrollbar);

namespace {
constexpr float SmallestHandle = 0.12f;
}

void Scrollbar::fields(Fields& f) {
    Control::fields(f);
    ENGINE_FIELDS(f, handle_, horizontal_);
}

void Scrollbar::setValue(float value) { view_ ? view_->scrollTo(axis(), value) : show(value, SmallestHandle); }

void Scrollbar::show(float value, float shareInView) {
    value = clamp01(value);
    const float share = std::max(clamp01(shareInView), SmallestHandle);
    if (handle_) {
        handle_->setActive(share < 1);
        Rect& handle = Rect::of(*handle_);
        Vec2 min{0}, max{1};
        // Value 0.25 with a share of 0.6 puts the handle from 0.1 to 0.7.
        min[axis()] = value * (1 - share);
        max[axis()] = min[axis()] + share;
        if (min != handle.anchorMin() || max != handle.anchorMax()) handle.setAnchors(min, max);
    }
    // Keeps the enlarged share, so dragging matches the handle as shown.
    handleShare_ = share;
    if (std::exchange(value_, value) != value) onValueChanged(value);
}

float Scrollbar::trackPosition(Vec2 screenPoint) const {
    return ((rect().toLocal(screenPoint) - rect().area().min) / rect().size())[axis()];
}

void Scrollbar::pointerDown(const PointerEvent& event) {
    Control::pointerDown(event);
    grip_ = trackPosition(event.position) - value_ * (1 - handleShare_);
    // A press beside the handle centres it on the finger; one on the handle keeps its grip, so
    // nothing jumps.
    if (grip_ < 0 || grip_ > handleShare_) grip_ = handleShare_ / 2;
    dragged(event);
}

void Scrollbar::dragged(const PointerEvent& event) {
    if (isInteractable() && handleShare_ < 1) setValue((trackPosition(event.position) - grip_) / (1 - handleShare_));
}

}  // namespace engine
