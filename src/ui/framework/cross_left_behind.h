#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"
#include "foundation/prelude.h"

namespace game {

/// Lies, unseen, where the ✕ of a window that shut by itself was. A player who looked at the window a moment ago
/// and taps its ✕ meets nothing under it, not the minimap or a button of the main screen: the first tap there within
/// a few seconds ends it and does nothing else, and so does the opening of another window.
class CrossLeftBehind final : public Component, public PointerHandler {
public:
    /// How long a finger may still be on its way to the ✕ of a window it saw.
    static constexpr double Seconds = 5;

    /// Leaves one over `cross`'s place on the screen, on `layer`, in place of any earlier one.
    static void leave(const Rect& cross, Ref<Object> layer);
    /// Takes away the one left, when there is one.
    static void clear();

    void frame() override;
    void pointerClicked(const PointerEvent&) override { clear(); }
    void pointerUp(const PointerEvent&) override { clear(); }

private:
    static inline Ref<Object> left_;
    double until_ = 0;
};

}  // namespace game
