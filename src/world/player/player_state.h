#pragma once

namespace game {

/// What the player does: the parameter "state" of his animator.
enum EnumPlayerState : int {
    EPS_IDLE,
    EPS_RUN,
    EPS_ATTACK,
    EPS_DOWN,
    EPS_UP,
    EPS_CHANGE,  ///< takes a weapon in hand
    EPS_DIE,
    EPS_RESEARCHDOWN,  ///< gathers
    EPS_RESEARCUP,
    EPS_ROLL,
    EPS_THROW,
    EPS_FISHING_START,
    EPS_FISHING,
    EPS_FISHING_END,
    EPS_ATTACK_MOVE,
    EPS_PUSH,
    EPS_MOTORBIKE_START = 20,  ///< asked to ride; this and all after it count as riding
    EPS_MOTORBIKE_GETON_R,
    EPS_MOTORBIKE_GETON_L,
    EPS_MOTORBIKE_IDLE,
    EPS_MOTORBIKE_FORWARD,
    EPS_MOTORBIKE_GETOFF,
    EPS_MOTORBIKE_BACKWARD,
    EPS_COUNT,
};

}  // namespace game
