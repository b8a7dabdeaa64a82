#pragma once

#include "engine/runtime/signal.h"
#include "engine/ui/widget.h"

namespace engine {

struct PointerEvent {
    int finger = 0;
    Vec2 position;       ///< a screen point
    Vec2 pressPosition;  ///< where the finger came down
    Vec2 delta;          ///< pixels moved since the last event
    Ref<Object> over;    ///< the frontmost object under the finger now; may be a child of a control
};

/// Makes a component receive pointer events, anywhere in its object's rectangle and on its children:
///
///     class JoyStick : public Component, public PointerHandler { … };
///
/// A press goes to the handlers of the nearest object, from the one that was hit upward, that has any.
/// A drag goes to the nearest that takes it; when that is another object, the press ends without a click.
class PointerHandler {
public:
    virtual void pointerDown(const PointerEvent&) {}
    /// Follows every `pointerDown`, wherever the finger is and even if the object was hidden meanwhile.
    virtual void pointerUp(const PointerEvent&) {}
    /// After `pointerUp`, when the finger is still on the object, or still inside its rectangle while something
    /// that appeared since the press covers it.
    virtual void pointerClicked(const PointerEvent&) {}
    virtual void pointerEntered(const PointerEvent&) {}
    virtual void pointerExited(const PointerEvent&) {}

    virtual bool takesPress() const { return true; }
    /// Override it to get the three calls below. `movement` is the way the finger has come, in pixels.
    virtual bool takesDrag(Vec2 /*movement*/) const { return false; }
    virtual void dragStarted(const PointerEvent&) {}
    virtual void dragged(const PointerEvent&) {}
    virtual void dragEnded(const PointerEvent&) {}

    /// A finger came down on it or on a child, whoever takes the press.
    virtual void pointerLanded() {}
    /// Answers whether it used the turn of the mouse wheel.
    virtual bool wheeled(float /*notches*/) { return false; }

protected:
    ~PointerHandler() = default;
};

/// Passes an object's pointer events to whoever listens. It takes drags only while `onDrag` has a listener.
class PointerTrigger : public Widget, public PointerHandler {
public:
    Signal<const PointerEvent&> onDown, onUp, onClick, onEnter, onExit, onDrag;

    /// Drops the listeners of all six.
    void clear();

    void pointerDown(const PointerEvent& event) override { onDown(event); }
    void pointerUp(const PointerEvent& event) override { onUp(event); }
    void pointerClicked(const PointerEvent& event) override { onClick(event); }
    void pointerEntered(const PointerEvent& event) override { onEnter(event); }
    void pointerExited(const PointerEvent& event) override { onExit(event); }
    bool takesDrag(Vec2) const override { return !onDrag.empty(); }
    void dragged(const PointerEvent& event) override { onDrag(event); }
};

/// The frontmost interface object that stops a pointer at a screen point; empty over the bare world.
Ref<Object> interfaceAt(Vec2 screenPoint);
/// The object whose handlers would get a press on `hit`.
Ref<Object> pressReceiver(Ref<Object> hit);

}  // namespace engine
