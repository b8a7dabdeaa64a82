#pragma once

#include "engine/ui/pointer.h"

namespace engine {

/// Something the player works with a finger. With its children, it darkens while it is held and dims
/// while it is not interactable.
class Control : public Widget, public PointerHandler {
public:
    /// Its own switch is on, and so are those of the canvas groups above it.
    bool isInteractable() const;
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool isPressed() const { return fingers_ > 0; }

    void fields(Fields& f) override { ENGINE_FIELDS(f, interactable_, feedback_); }
    void style(Painter& painter) override;
    void pointerDown(const PointerEvent&) override { ++fingers_; }
    void pointerUp(const PointerEvent&) override { --fingers_; }

protected:
    bool interactable_ = true;
    bool feedback_ = true;  ///< whether its look follows its state

private:
    int fingers_ = 0;
};

class Button : public Control {
public:
    Signal<> onClick;

    void style(Painter& painter) override;
    void pointerClicked(const PointerEvent&) override;
};

}  // namespace engine
