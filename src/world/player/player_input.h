#pragma once

#include <algorithm>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "world/player/joy_stick.h"

namespace game {

class ButtonEx;

/// The on-screen controls that the player reads every frame. `PanelMain` derives from this and sets them;
/// each is empty while there is no main screen.
struct PlayerInput {
    static inline Ref<JoyStick> moveJoy, attackJoy, grenadeJoy;
    static inline Ref<ButtonEx> m_motor_up, m_motor_down, m_motor_left, m_motor_right;
    /// Where the main screen's controls and readings lie, in screen pixels, each with a little room round it. They
    /// are partly see-through, so whatever follows the world on the screen keeps out of them.
    static inline std::vector<Area> controlAreas;
    /// Room, in canvas units, between a control or the writing and a sign of the world beside it.
    static constexpr float ControlMargin = 8;
    /// What the main screen writes across the world for a few seconds: the new task's banner. It moves and shrinks
    /// as it flies, so where its letters lie is asked of it when a sign is drawn.
    static inline Ref<Text> writing;

    static bool isMoving() { return moveJoy && moveJoy->isDrag(); }
    static bool isAttacking() { return attackJoy && attackJoy->isDown(); }
    /// The attack stick, rather than the target, gives the direction.
    static bool isAiming() { return attackJoy && attackJoy->isDrag(); }
    /// Whether anything of `area`, in screen pixels, lies under a control.
    static bool coversControls(const Area& area) {
        return std::ranges::any_of(controlAreas, [&](const Area& control) { return !control.within(area).isEmpty(); });
    }
    /// Whether anything of `area`, in screen pixels, lies under the letters of `writing` as they are drawn now.
    static bool coversWriting(const Area& area);
};

}  // namespace game
