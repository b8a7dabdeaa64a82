/*
 * Runs a guard on two clocks: a thought each second picks a foe or sends it home, and each frame
 * carries out the fight or the walk back. A foe stays its target until the guard replaces or drops
 * it. Damage and shots come from the clip's hit callback, not from the start of the strike.
 */
#include "world/creatures/guard_object.h"

#include "core/config/game_config.h"
#include "foundation/audio/audio_manage.h"

namespace game {

namespace {

/// Nearer than this it stands at its post.
constexpr float PostRadius = 1.2f;
/// A multiple of its sight.
constexpr float ChaseRange = 1.5f;
constexpr float QuietFrom = 3, QuietUpTo = 18;
// As a lock time it never runs down; as a gap it exceeds the chase range, so a missing foe ends
// the fight.
constexpr float Forever = std::numeric_limits<float>::infinity();
/// Farther than this it sees no intruder.
constexpr float FarthestIntruder = 9999;

bool isIntruder(const MonsterBase& monster) {
    return !monster.isDead() && !monster.m_destroy && !monster.isGuard() && !monster.isPlant() &&
           monster.MonAI() != MonsterAI::Tree;
}

}  // namespace

Ref<GuardObject> GuardObject::create(int defid, Vec3 position, Quat rotation) {
    return create(GameConfig::getMonsterInfo(defid), position, rotation);
}

Ref<GuardObject> GuardObject::create(const MonInfo* info, Vec3 position, Quat rotation) {
    const Ref<GuardObject> guard = spawn<GuardObject>(info, position, rotation, MonsterTag);
    if (!guard) return {};
    guard->applyDifficulty();
    guard->homePos = position;
    guard->homeDir = rotation;
    return guard;
}

Ref<RoleBase> GuardObject::searchTarget() {
    Ref<RoleBase> nearest;
    float least = FarthestIntruder;
    for (Ref<MonsterBase> monster : MonsterList) {
        if (!isIntruder(*monster)) continue;
        if (const float distance = distanceTo(*monster); distance < least) {
            least = distance;
            nearest = monster;
        }
    }
    return nearest;
}

void GuardObject::engage(Ref<RoleBase> foe) { setTargetObject(foe, Forever); }

void GuardObject::Think() {
    if (checkAbandoned()) return;
    const float strayed = distanceFromPost();
    // Beyond its sight it turns back even in a fight; nearer, only when idle. With a view of 10, a
    // fighter 11 away goes home, but one 5 away fights on.
    if (strayed > view || (strayed > PostRadius && state == EMS_IDLE)) return goback();
    if (!target()) engage(searchTarget());
    // Does nothing while it already fights, so repeated thoughts don't reset the time to its next
    // blow.
    if (target()) attack();
}

void GuardObject::goback() {
    enterState(EMS_WANDER, Motion::Walk);
    // With the old foe kept, the next thought within sight of the post would attack again.
    engage({});
}

void GuardObject::updateState() {
    if (state == EMS_ATTACK) {
        update_attack();
    } else if (state == EMS_WANDER) {
        update_wander();
    }
}

void GuardObject::mutter() { playRandSound(QuietFrom, QuietUpTo); }

void GuardObject::update_attack() {
    const Ref<RoleBase> foe = livingTarget();
    // Measured between the bodies: 3 apart with radii of 0.5 each leaves 2.
    const float gap = foe ? distanceTo(*foe) - BodyRadius() - foe->BodyRadius() : Forever;
    if (gap > ChaseRange * view) {
        engage({});
        return idle();
    }
    // The foe is present here, since the infinite gap of a missing one has already returned.
    if (gap < attackDistance) return strikeWhenDue(*foe);
    runAt(*foe);
    mutter();
}

void GuardObject::update_wander() {
    if (distanceFromPost() >= PostRadius) {
        steerTo(homePos);
    } else {
        idle();
        object().setRotation(homeDir);
    }
    mutter();
}

void GuardObject::Pa_onHit() {
    const Ref<RoleBase> foe = livingTarget();
    if (!foe) return idle();
    attackType() > 0 ? shoot(*foe, MonsterTag) : foe->damage(m_power, this);
}

void GuardObject::OnHurt(int, Ref<RoleBase> killer) {
    if (killer && killer.get() != this && killer->RoleType != EnumRoleType::player) engage(killer);
    showHeadBar();
    setMotion(Motion::Hurt);
    AudioManage::playAudioEffect(HitSound);
}

void GuardObject::OnDeath() {
    MonsterBase::OnDeath();
    if (!m_destroy) playDeathSounds();
}

void GuardObject::touched(const Contact& contact) {
    // Contact time adds up over separate touches, and ground contact is left out, or plain walking
    // would trigger sidesteps.
    if (contact.object().layer() != GameConfig::Layer_ground && isStuck()) sidestep();
}

}  // namespace game
