#include "world/creatures/monster_object.h"

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "foundation/game_message.h"

namespace game {

namespace {

/// Seconds in one state after which it may wander off: at least the first, and less than the second.
constexpr int RestlessFrom = 3, RestlessBy = 6;
constexpr float LongestWander = 10;
/// Multiples of its sight.
constexpr float FleeRange = 1.5f, ChaseRange = 1.6f;
constexpr float FleeAimSeconds = 3;
constexpr float BackwardSpeed = 1.2f;
constexpr float QuietFrom = 5, QuietUpTo = 30;

int raised(int value, float share) { return roundToInt((1 + share) * static_cast<float>(value)); }

}  // namespace

Ref<MonsterObject> MonsterObject::create(int defid, Vec3 position, Quat rotation) {
    return create(GameConfig::getMonsterInfo(defid), position, rotation);
}

Ref<MonsterObject> MonsterObject::create(const MonInfo* info, Vec3 position, Quat rotation) {
    const Ref<MonsterObject> monster = spawn<MonsterObject>(info, position, rotation, MonsterTag);
    if (!monster) return {};
    monster->applyDifficulty();
    monster->homePos = position;
    monster->m_attackSpeed = std::max(info->attackSpeed, 0.0f);
    return monster;
}

int MonsterObject::getPower() const {
    return GameData::inst().isDagerousTime() ? raised(m_power, GameConfig::DangerousTime_MonAttackInc) : m_power;
}

int MonsterObject::getDefense() const {
    if (isRock() || !GameData::inst().isDagerousTime()) return m_defense;
    return raised(m_defense, GameConfig::DangerousTime_MonHealthInc);
}

float MonsterObject::speedBonus() const {
    return GameData::inst().playerData.dagerousTimeTip ? GameConfig::DangerousTime_MonSpeedInc : 0;
}

void MonsterObject::aimAt(Ref<RoleBase> t, float locktime, bool isKiller) {
    setTargetObject(t, locktime);
    m_targerIsKiller = isKiller;
}

void MonsterObject::enterState_follow() {
    if (state != EMS_FOLLOW) huntSaid_ = false;
    enterState(EMS_FOLLOW, Motion::Run);
    sayHunted();
}

// Beyond a wall of the scenery it can neither bite nor spit at him, and one that paces along the wall takes up the
// chase again and again: he hears of it once it has a way at him, as it comes round the wall's end or through a door.
void MonsterObject::sayHunted() {
    const Ref<RoleBase> prey = target();
    if (huntSaid_ || !prey || prey->RoleType != EnumRoleType::player || isWalledOff(*prey)) return;
    huntSaid_ = true;
    GameMessage::inst().dispatchEvent(GameMessage::EventPlayerHunted, {defId()});
}

void MonsterObject::disturb(Ref<RoleBase> sender) {
    if (!target()) aimAt(sender);
}

void MonsterObject::Think() {
    if (checkAbandoned() || isRock()) return;
    if (!target()) aimAt(searchTarget());
    if (target()) {
        if (MonAI() == MonsterAI::ANIMAL) return flee();
        if (state == EMS_BACKWARD) return;
        const bool hunts = isAttacker() || (MonAI() == MonsterAI::ANIMAL2 && m_targerIsKiller);
        if (hunts && state != EMS_ATTACK) return enterState_follow();
    }
    if (m_stateDelta > RestlessFrom && m_stateDelta > static_cast<float>(Random::range(RestlessFrom, RestlessBy)))
        wander();
}

void MonsterObject::updateState() {
    switch (state) {
        case EMS_WANDER: return update_wander();
        case EMS_FLEE: return update_flee();
        case EMS_FOLLOW: return update_follow();
        case EMS_BACKWARD: return update_backward();
        default: return;
    }
}

void MonsterObject::mutter() { playRandSound(QuietFrom, QuietUpTo); }

void MonsterObject::update_wander() {
    if (m_stateDelta > LongestWander && Random::value() > 0.5f) {
        idle();
    } else if (glm::distance(object().position(), homePos) >= HomeRange) {
        headFor(homePos);
    }
    mutter();
}

void MonsterObject::flee() {
    enterState(EMS_FLEE, Motion::Run);
    moveMultiple = 1;
    fleeAimed_ = false;
}

void MonsterObject::update_flee() {
    const Ref<RoleBase> threat = livingTarget();
    if (!threat || distanceTo(*threat) > FleeRange * view) {
        aimAt({});
        return idle();
    }
    if (!fleeAimed_ || m_stateDelta > FleeAimSeconds) {
        fleeAimed_ = true;
        m_stateDelta = 0;
        m_WalkDir = lookRotation(flat(object().position() - threat->object().position()));
    }
    mutter();
}

void MonsterObject::update_follow() {
    const Ref<RoleBase> prey = target();
    if (!prey) return idle();
    const float distance = distanceTo(*prey);
    if (prey->isDead() || distance > ChaseRange * view) return aimAt({});
    sayHunted();
    // A blow through a wall lands on nobody, and its swing would reach into the wall: with a wall's corner between
    // them it goes round, where standing it would stay at his side, neither hurting the other.
    if (distance <= attackDistance + prey->BodyRadius() && !isWalledOff(*prey)) {
        if (isBlowDue()) return strikeAt(*prey);
        // Within reach it waits for its next blow instead of pressing on.
        if (motion() != Motion::Idle) setMotion(Motion::Idle);
        return;
    }
    runAt(*prey);
    mutter();
}

bool MonsterObject::isBlowDue() const {
    return m_lastAttackTm < 0 || Time::preciseNow() - m_lastAttackTm >= m_attackSpeed;
}

bool MonsterObject::isWalledOff(const RoleBase& prey) const {
    const Vec3 position = object().position(), gap = prey.object().position() - position;
    const std::optional<Hit> hit = Physics::raycast(position + Up * EyeHeight, gap, glm::length(gap),
                                                    Layers::bit(GameConfig::Layer_wall), Triggers::Ignore);
    return hit && !hit->object().isInside(prey.object());
}

void MonsterObject::strikeAt(const RoleBase& prey) {
    m_lastAttackTm = Time::preciseNow();
    blowPending_ = true;
    strike(prey);
}

void MonsterObject::update_backward() {
    // Through the controller, so that a shove does not put it behind a wall.
    if (mController) mController->move(object().forward() * (-BackwardSpeed * Time::delta()));
}

}  // namespace game
