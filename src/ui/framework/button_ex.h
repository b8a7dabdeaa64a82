#pragma once

#include "engine/ui/button.h"
#include "foundation/prelude.h"

namespace game {

/// A button that repeats `onLongPress` while it is held. A long press ends without a click.
/// In a template it takes the place of `Button`.
class ButtonEx final : public Button {
public:
    Signal<> onLongPress;
    float LongPressTime = 0.8f;
    float LongPressIntervalTime = 0.1f;

    bool isPressDown() const { return isPressDown_; }

    void fields(Fields& f) override;
    void frame() override;
    void disabled() override { isPressDown_ = false; }
    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;
    void pointerExited(const PointerEvent&) override { isPressDown_ = false; }
    void pointerClicked(const PointerEvent& event) override;

private:
    bool isPressDown_ = false, mLongPressTrigger = false;
    float mLastPressTime = 0, mPointDownTime = 0;
};

}  // namespace game
