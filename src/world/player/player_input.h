#pragma once

#include "world/player/joy_stick.h"

namespace game {

class ButtonEx;

/// The on-screen controls that the player reads every frame. `PanelMain` derives from this and sets them;
/// each is empty while there is no main screen.
struct PlayerInput {
    static inline Ref<JoyStick> moveJoy, attackJoy, grenadeJoy;
    static inline Ref<ButtonEx> m_motor_up, m_motor_down, m_motor_left, m_motor_right;

    static bool isMoving() { return moveJoy && moveJoy->isDrag(); }
    static bool isAttacking() { return attackJoy && attackJoy->isDown(); }
    /// The attack stick, rather than the target, gives the direction.
    static bool isAiming() { return attackJoy && attackJoy->isDrag(); }
};

}  // namespace game
