#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// What a finger, or the mouse standing in for one, did.
struct Touch {
    enum Phase { Down, Move, Up };

    int finger = 0;
    Phase phase = Down;
    Vec2 position;  ///< a screen point
};

/// A key that edits a text.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

/// What the player does. The host, or a test, reports it between frames; the next frame delivers it in order.
struct Input {
    static void touch(Touch touch);
    /// The mouse wheel over a screen point; positive notches scroll toward the top.
    static void wheel(Vec2 position, float notches);
    static void typeText(std::string text);
    static void pressEditKey(EditKey key);
    /// A key went down, whatever else it does.
    static void pressKey();
    /// The two keyboard axes: x to the right and y forward, each -1, 0 or 1.
    static void setAxes(Vec2 axes);

    static Vec2 axes();
    /// A finger is on the screen, or a finger or a key came down in this frame.
    static bool anyPress();
    /// An input field has the focus, so the host should send text and not treat letters as axes.
    static bool wantsText();
};

namespace detail {
/// The frame's step that hands what was reported to the interface.
void deliverInput();
}  // namespace detail

}  // namespace engine
