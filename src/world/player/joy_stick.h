#pragma once

#include <functional>

#include "engine/ui/pointer.h"
#include "foundation/prelude.h"

namespace game {

/// A touch stick: its object is the base, and that object's first child the knob.
class JoyStick final : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;

    Vec2 inputVector;          ///< the finger's reading, of length 1 at most
    bool isMain = false;       ///< the keyboard axes stand in for the finger
    bool BGAutoHide = false;   ///< the base shows only while it is pressed
    float StartRadius = 0.6f;  ///< a press within this share of the knob's radius centres the stick under the finger
    float safeRange = 0.02f;   ///< the dead zone
    /// On release, `inputVector` still holds the last reading.
    Callback OnDragCallback, PointerUpCallback, PointerDownCallback;

    bool isDown() const { return down_; }
    /// The reading is outside the dead zone, or the stick is the main one and a keyboard axis is held.
    bool isDrag() const;
    float Horizontal() const;
    float Vertical() const;
    Vec2 reading() const { return {Horizontal(), Vertical()}; }

    void started() override;
    /// Lets go, without a callback, so that a hidden stick steers nothing.
    void disabled() override;
    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;
    bool takesDrag(Vec2) const override { return true; }
    void dragged(const PointerEvent& event) override;

private:
    Ref<Object> knob() const { return object().child(0); }
    void showBase(bool shown);
    void centre();
    /// Like a button, a stick takes no press under a group that takes no taps.
    bool takesTaps() const;

    Vec2 originPos;
    bool down_ = false, drag_ = false;
    bool refused_ = false;  ///< the press now held was taken by nothing
};

}  // namespace game
