#pragma once

#include <string>
#include <string_view>

#include "core/config/rows.h"
#include "engine/physics/physics.h"
#include "world/player/anim_base.h"
#include "world/player/head_bar.h"
#include "world/player/role_base.h"

namespace game {

enum class EnumMonState : int {
    EMS_IDLE,
    EMS_WANDER,
    EMS_ATTACK,
    EMS_FLEE,
    EMS_FOLLOW,
    EMS_HURT,
    EMS_BACKWARD,
    EMS_DEATH,
};

/// The values of the parameter "state" in the controllers of creatures and people.
enum class Motion : int { Idle = 0, Walk = 1, Run = 2, Attack = 3, Hurt = 5, Death = 6, Backward = 10 };

/// What wild creatures, guards, plants and pets share: a row of the creature table, a pooled body with its
/// animation and head bar, a thought each second, a target, and steering. Subclasses make the decisions.
class Creature : public RoleBase, public IGOPollCacheObject {
public:
    using enum EnumMonState;

    /// Seconds for which a target is remembered.
    static constexpr float TargetLock = 25;

    const MonInfo* mInfo = nullptr;  ///< null once a corpse is marked for removal
    EnumMonState state = EMS_IDLE;

    /// The template of a row.
    static std::string prefabPath(const MonInfo& info);

    /// Empty once its lock has run out.
    Ref<RoleBase> target() const { return m_targetLockTime >= 0 ? m_targetObject : nullptr; }
    Motion motion() const { return motion_; }
    /// Empty while it is hidden.
    Ref<HeadBar> headBar() const { return m_headBar.bar(); }
    /// Shows its name and health over it for a while.
    void showHeadBar() { m_headBar.show(*this); }
    void setTitle(std::string s) { m_rolename = std::move(s); }
    /// Whether a shove could move it back that far before something solid stops it.
    bool hasRoomBehind(float room) const;

    /// Whom it would go for now, or empty.
    virtual Ref<RoleBase> searchTarget() { return {}; }

    void onUpdate() override;
    void OnMiss() override { showHeadBar(); }
    void OnDeath() override;
    /// Strips the object of all that was added, so that it can become any creature.
    void onRecovery() override;
    void enabled() override;
    void destroyed() override { m_headBar.hide(); }

protected:
    /// How far above its feet it looks and strikes.
    static constexpr float EyeHeight = 0.5f;
    static constexpr const char* HitSound = "player-hittarget";

    explicit Creature(HeadBarType bar);

    /// A body from the pool, with a new `T` on it. Empty without a row or a template.
    template <class T>
    static Ref<T> spawn(const MonInfo* info, Vec3 position, Quat rotation, const char* tag) {
        const Ref<Object> body = takeBody(info, position, rotation, tag);
        if (!body) return {};
        const Ref<T> creature = body->add<T>();
        creature->adopt(*info);
        return creature;
    }
    /// Scales health, sight and power by the game's options.
    void applyDifficulty();

    // ---- What a subclass fills in. The first two run only while it lives and the game is not paused.

    /// Once a second.
    virtual void Think() = 0;
    /// Every frame, before it moves.
    virtual void updateState() {}
    /// The body has lain for its time.
    virtual void corpseExpired() = 0;
    /// The attack clip's blow lands. Neither this nor the next is called for the dead.
    virtual void Pa_onHit() {}
    virtual void Pa_onAnimEnd(std::string_view /*clip*/) {}
    /// A share of `moveSpeed` that is added to its pace.
    virtual float speedBonus() const { return 0; }
    /// The state it lies in once dead. Roaming creatures and pets enter the death state; others keep theirs.
    virtual EnumMonState stateWhenDead() const { return EMS_DEATH; }
    /// Drops a new body to the ground.
    virtual Routine settle();

    // ---- States and targets (creature.cpp)

    void setMotion(Motion motion);
    /// Also restarts `m_stateDelta`.
    void enterState(EnumMonState next, Motion motion);
    void idle();
    /// Walks off in a random direction.
    void wander();
    void setTargetObject(Ref<RoleBase> t, float locktime = TargetLock);
    /// The target when it is alive, or empty.
    Ref<RoleBase> livingTarget() const;
    /// One of the table's sound numbers; nothing for 0.
    static void playSound(int number);

    // ---- Fighting (creature.cpp)

    static bool isAttackClip(std::string_view clip);
    /// Faces the foe and starts the attack clip.
    void strike(const RoleBase& foe);
    /// Fires the row's projectile, which hurts only objects with that tag.
    void shoot(const RoleBase& foe, const char* tag);
    /// For those that fight at their row's pace: enters the fight, with the first blow soon due.
    void attack();
    void strikeWhenDue(const RoleBase& foe);
    /// Their answer to a clip's end: fight on after a wound, stand ready after a blow.
    void resumeFight(std::string_view clip);

    // ---- Seeing and steering (creature_steering.cpp)

    float distanceTo(const RoleBase& other) const;
    /// Sends a fan of rays ahead, the middle one first, and answers the first thing that `getTarget` accepts.
    Ref<RoleBase> lookAround(LayerMask seen);
    /// What an object in sight counts as.
    virtual Ref<RoleBase> getTarget(Object& /*seen*/) { return {}; }
    /// Whether something solid of those layers, or anything the player built, stands within `reach` on the way to the
    /// foe: what he built stops a bite as it stops his own blow. The foe's own colliders, such as those of a building
    /// under siege, shield nothing.
    bool isShielded(const RoleBase& foe, float reach, LayerMask solid) const;

    void headFor(Vec3 point);
    /// The same, unless it is on a detour.
    void steerTo(Vec3 point);
    void runAt(const RoleBase& foe);
    /// Counts this frame off a detour; false when there is none.
    bool keepsDetour();
    void dropDetour() { m_lockDirSec = 0; }
    /// Counts this frame's contact with an obstacle; true each time it has pressed on for long enough.
    bool isStuck();
    /// Turns the heading from the way it faces, and holds it.
    void detour(float degrees, float seconds);
    /// A detour to the right or left.
    void sidestep();

    float m_stateDelta = 0;  ///< seconds in the present state, or since death
    Quat m_WalkDir;          ///< the heading that it turns toward while it moves

private:
    static Ref<Object> takeBody(const MonInfo* info, Vec3 position, Quat rotation, const char* tag);
    void adopt(const MonInfo& info);
    void move();
    /// How far ahead of its middle its drawn body reaches now, such as a hunter's arms held out: at least its radius.
    float drawnReach() const;
    /// Holds it back from a wall that it faces, so that what it reaches out with stays on its side: cuts the part of
    /// `velocity` that runs into the wall, and adds what backs it off when it stands closer than its reach.
    void keepReachOutOfWalls(Vec3& velocity);
    /// The wall that its bulk, the box round a long body such as a pet's from nose to rump, lies in, or none.
    Ref<Collider> wallInBulk() const;
    /// Pushes it back out where its turn or its step took its bulk into a wall that its capsule kept clear of, as it
    /// turns by a wall or walks at one on a slant.
    void keepBulkOutOfWalls();
    /// A figure falls on its back: turns it, where what stands at its back would have it lie across a fence or through
    /// a wall, to where it lies clear.
    void turnToFallClear();

    Ref<AnimBase> mAnim;
    Motion motion_ = Motion::Idle;
    TimedHeadBar m_headBar;
    Ref<RoleBase> m_targetObject;
    float m_targetLockTime = 0;
    float m_lastThinkdeltaTime = 0;
    float m_lockDirSec = 0;  ///< what is left of a detour
    float hittime = 0;
};

}  // namespace game
