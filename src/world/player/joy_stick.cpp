/*
 * Turns a finger's place on the stick into a reading from -1 to 1 on each axis. `pointerDown`
 * fixes the origin, `dragged` measures from it and moves the knob, and `pointerUp` or `disabled`
 * brings reading and knob back to the centre.
 */
#include "world/player/joy_stick.h"

#include <utility>

#include "engine/runtime/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace game {

bool JoyStick::isDrag() const { return drag_ || (isMain && Input::axes() != Vec2{}); }

// Each axis falls back to the keyboard by itself: a finger at (0, 0.5) with keys at (1, 0) reads
// (1, 0.5).
float JoyStick::Horizontal() const { return inputVector.x == 0 && isMain ? Input::axes().x : inputVector.x; }

float JoyStick::Vertical() const { return inputVector.y == 0 && isMain ? Input::axes().y : inputVector.y; }

void JoyStick::started() { showBase(down_); }

void JoyStick::disabled() {
    down_ = drag_ = false;
    showBase(false);
    centre();
}

bool JoyStick::takesTaps() const {
    for (Ref<Object> above = object(); above; above = above->parent()) {
        if (const Ref<CanvasGroup> group = above->get<CanvasGroup>(); group && !group->interactable) return false;
    }
    return true;
}

void JoyStick::pointerDown(const PointerEvent& event) {
    refused_ = !takesTaps();
    if (refused_) return;
    down_ = true;
    drag_ = false;
    showBase(true);
    const Vec2 point = Rect::of(object()).toLocal(event.position);
    const float knobRadius = knob() ? Rect::of(*knob()).width() / 2 : 0;
    const Vec2 middle = Rect::of(object()).area().center();
    // With a knob 100 wide and a `StartRadius` of 0.6, a press less than 30 from the middle starts
    // at zero; one farther out is measured from the middle and deflects the stick at once.
    originPos = glm::distance(point, middle) < StartRadius * knobRadius ? point : middle;
    if (PointerDownCallback) PointerDownCallback(event);
    dragged(event);
}

void JoyStick::dragged(const PointerEvent& event) {
    const Rect& base = Rect::of(object());
    const Vec2 half = base.size() / 2.0f;
    if (!down_ || half.x <= 0 || half.y <= 0) return;

    inputVector = (base.toLocal(event.position) - originPos) / half;
    const float length = glm::length(inputVector);
    drag_ = length > safeRange;
    // With a half size of 100, a finger 50 to the right reads 0.5, and one at 150 is cut from 1.5
    // to 1.
    if (length > 1) inputVector /= length;
    if (knob()) Rect::of(*knob()).setAnchoredPosition(inputVector * half);
    if (OnDragCallback) OnDragCallback(event);
}

void JoyStick::pointerUp(const PointerEvent& event) {
    // The release of a refused press is swallowed, since its start was not reported either.
    if (std::exchange(refused_, false)) return;
    showBase(false);
    down_ = drag_ = false;
    if (PointerUpCallback) PointerUpCallback(event);
    centre();
}

void JoyStick::showBase(bool shown) {
    if (const Ref<Image> base = BGAutoHide ? object().get<Image>() : nullptr) base->setEnabled(shown);
}

void JoyStick::centre() {
    inputVector = {};
    if (knob()) Rect::of(*knob()).setAnchoredPosition({});
}

}  // namespace game
