/*
 * Turns a held press into repeated `onLongPress` signals, timed in `frame`, and withholds the
 * click that would follow.
 */
#include "ui/framework/button_ex.h"

namespace game {

ENGINE_COMPONENT(ButtonEx);

void ButtonEx::fields(Fields& f) {
    Button::fields(f);
    ENGINE_FIELDS(f, LongPressTime, LongPressIntervalTime);
}

void ButtonEx::pointerDown(const PointerEvent& event) {
    Button::pointerDown(event);
    mLongPressTrigger = false;
    isPressDown_ = true;
    mLastPressTime = mPointDownTime = 0;
}

void ButtonEx::pointerUp(const PointerEvent& event) {
    Button::pointerUp(event);
    isPressDown_ = false;
}

void ButtonEx::pointerClicked(const PointerEvent& event) {
    if (!mLongPressTrigger) Button::pointerClicked(event);
}

void ButtonEx::frame() {
    if (!isPressDown_) return;
    mPointDownTime += Time::delta();
    if (mPointDownTime <= LongPressTime) return;
    mLongPressTrigger = true;
    // The interval counts only from the end of `LongPressTime`: with 0.8 and 0.1 the first signal
    // comes after about 0.9 seconds.
    mLastPressTime += Time::delta();
    if (mLastPressTime < LongPressIntervalTime) return;
    mLastPressTime = 0;
    onLongPress();
}

}  // namespace game
