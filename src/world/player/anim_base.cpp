/*
 * Drives the object's Animator through integer parameters and reports when a clip has played
 * through. `physicsStep` polls the current state, and `m_endcalled` holds back repeats until a
 * clip is running again or a new state is set. Named clip events come in through `message`.
 */
#include "world/player/anim_base.h"

#include <algorithm>

namespace game {

ENGINE_COMPONENT(AnimBase);

void AnimBase::created() { mAnim = object().get<Animator>(); }

void AnimBase::started() {
    mAnim = object().get<Animator>();
    if (mAnim) mAnim->setEnabled(true);
}

void AnimBase::setState(int v, float speed) {
    m_endcalled = false;
    if (!mAnim) return;
    mAnim->setInt("state", v);
    mAnim->setSpeed(speed);
}

void AnimBase::setParam(std::string_view name, int v) {
    if (mAnim) mAnim->setInt(name, v);
}

int AnimBase::getIntParam(std::string_view name) const { return mAnim ? mAnim->getInt(name) : 0; }

void AnimBase::replayCurrentClip() {
    // The state's tag serves as the name to play, so the two must match; the end is rearmed only
    // if `play` succeeds.
    if (mAnim && mAnim->play(mAnim->state().tag)) m_endcalled = false;
}

void AnimBase::physicsStep() {
    if (!mAnim || mAnim->isInTransition()) return;
    const AnimatorState state = mAnim->state();
    if (state.normalizedTime < 1) {
        m_endcalled = false;
    } else if (!m_endcalled) {
        // Set before the handlers run, so that a `setState` or replay made inside them can clear
        // it and have its own end reported.
        m_endcalled = true;
        onAnimEnd(state);
        onAnimEndEvent(state);
    }
}

void AnimBase::message(std::string_view method, const std::string& text) {
    if (method == "onAnimHit") onAnimHit(text);
}

void PlayerAnimator::setWeightLevel(int v) { setParam("weightlevel", std::clamp<int>(v, Running, Overloaded)); }

void PlayerAnimator::message(std::string_view method, const std::string& text) {
    AnimBase::message(method, text);
    if (method == "onGunAnimOk") onGunAnimOk(text);
    if (method == "onAnimThrow") onAnimThrow(text);
}

}  // namespace game
