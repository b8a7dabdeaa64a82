#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/runtime/signal.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// How a role drives the animator of the same object: by its parameter "state", with reports back.
class AnimBase : public Component {
public:
    using DelegateAnimEnd = Signal<const AnimatorState&>;
    /// Given the name of the animator's state.
    using DelegateAnimCall = Signal<const std::string&>;

    /// Raised once when a clip has played through, even one that loops, until the state is set or replayed.
    DelegateAnimEnd onAnimEndEvent;
    /// Raised by the clip event "onAnimHit".
    DelegateAnimCall onAnimHitCallback;

    /// Empty when the object has none; the calls below then do nothing, or answer 0.
    Ref<Animator> getAnim() const { return mAnim; }
    void setState(int v, float speed = 1);
    int getState() const { return getIntParam("state"); }
    void setParam(std::string_view name, int v);
    int getIntParam(std::string_view name) const;
    /// Plays the state named by the current one's tag, from its start.
    void replayCurrentClip();

    void onAnimHit(const std::string& clipname) { onAnimHitCallback(clipname); }

    void created() override;
    void started() override;
    void physicsStep() override;
    void message(std::string_view method, const std::string& text) override;

protected:
    /// Called before `onAnimEndEvent` is raised.
    virtual void onAnimEnd(const AnimatorState&) {}

private:
    Ref<Animator> mAnim;
    bool m_endcalled = false;
};

/// How the player holds what is in his hand: the animator's "weapon".
enum class WeaponPose : int { Unarmed, Melee, LongGun, Handgun, Spear };

class PlayerAnimator final : public AnimBase, public IGOPollCacheObject {
public:
    /// The values of "weightlevel".
    enum : int { Running, Walking, Overloaded };

    /// Raised by the clip events "onGunAnimOk" and "onAnimThrow".
    DelegateAnimCall onAnimGunOk, onAnimThrowCallBack;

    WeaponPose getWeapon() const { return static_cast<WeaponPose>(getIntParam("weapon")); }
    void setWeapon(WeaponPose v) { setParam("weapon", static_cast<int>(v)); }
    int WeightLevel() const { return getIntParam("weightlevel"); }
    /// Clamped to the levels there are.
    void setWeightLevel(int v);
    /// "rim": he gathers standing, over the rim of what he uses, rather than kneeling on the ground.
    void setOverARim(bool v) { setParam("rim", v ? 1 : 0); }

    void onGunAnimOk(const std::string& clipname) { onAnimGunOk(clipname); }
    void onAnimThrow(const std::string& clipname) { onAnimThrowCallBack(clipname); }

    void message(std::string_view method, const std::string& text) override;
    void onRecovery() override { destroy(this); }
};

class MotorbikeAnimator final : public AnimBase, public IGOPollCacheObject {
public:
    /// The values of "state".
    enum : int { Standing, Forwards, Backwards };

    void onRecovery() override { destroy(this); }
};

}  // namespace game
