/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Pointer
 * presses and drags become a value along the track. That value, like one set from code, goes
 * through change(), which stores it, moves the anchors and then signals.
 */
#include "engine/ui/slider.h"

namespace engine {

ENGINE_COMPONENT(Slider);

namespace {

void spanAnchors(Ref<Object> object, int axis, float from, float to) {
    if (!object) return;
    Rect& rect = Rect::of(*object);
    Vec2 min = rect.anchorMin(), max = rect.anchorMax();
    min[axis] = from;
    max[axis] = to;
    rect.setAnchors(min, max);
}

}  // namespace

void Slider::fields(Fields& f) {
    Control::fields(f);
    ENGINE_FIELDS(f, value_, min_, max_, wholeNumbers_, vertical_, readOnly_, fill_, handle_);
}

Ref<Rect> Slider::fillRect() const { return fill_ ? Ref<Rect>(Rect::of(*fill_)) : nullptr; }

float Slider::fraction() const { return max_ > min_ ? clamp01((value_ - min_) / (max_ - min_)) : 0; }

void Slider::change(float value, bool report) {
    if (wholeNumbers_) value = std::round(value);
    // Clamping follows rounding, so a rounded value cannot leave the range; NaN becomes min_.
    value = std::fmax(min_, std::fmin(std::isnan(value) ? min_ : value, max_));
    const bool changed = std::exchange(value_, value) != value;
    spanAnchors(fill_, vertical_, 0, fraction());
    spanAnchors(handle_, vertical_, fraction(), fraction());
    if (changed && report) onValueChanged(value);
}

void Slider::pointerDown(const PointerEvent& event) {
    Control::pointerDown(event);
    dragged(event);
}

void Slider::dragged(const PointerEvent& event) {
    if (!isInteractable()) return;
    const Ref<Object> mover = handle_ ? handle_ : fill_;
    const Rect& track = mover && mover->parent() ? Rect::of(*mover->parent()) : rect();
    // On a track 200 wide, a point 50 from its low end gives 0.25, so a range of 0 to 10 gets 2.5.
    const Vec2 along = (track.toLocal(event.position) - track.area().min) / track.size();
    setValue(mix(min_, max_, along[vertical_]));
}

}  // namespace engine
