/*
 * Keeps the hit points of everything that can be hurt. `damage` is the one way to lose them here:
 * poison ticks and `kill` pass through it too, and it ends in one of the overridable reactions.
 */
#include "world/player/role_base.h"

#include "core/config/game_config.h"
#include "core/state/game_data.h"

namespace game {

namespace {
constexpr float LeastDefenseShare = 0.7f;
constexpr float DefaultBodyRadius = 0.2f;
}  // namespace

void RoleBase::enabled() {
    mController = object().get<CharacterController>();
    if (mController) mController->setEnabled(true);
}

void RoleBase::disabled() {
    if (mController) mController->setEnabled(false);
    mController = {};
}

void RoleBase::started() {
    // A blast may kill a creature in the very frame in which it was made.
    if (isDead()) return;
    m_destroy = false;
    hp = m_hpMax;
}

void RoleBase::frame() {
    onUpdate();
    m_secUpdateTime += GameData::inst().playSeconds();
    if (m_secUpdateTime < 1) return;
    onUpdateSec();
    m_secUpdateTime = 0;
}

void RoleBase::onUpdateSec() {
    if (m_poisonCount <= 0) return;
    damage(m_poisonVal, {});
    --m_poisonCount;
}

void RoleBase::OnDeath() {
    if (mController) mController->setEnabled(false);
}

void RoleBase::SetMaxHP(int v, int cur) {
    m_hpMax = v;
    hp = std::max(0, cur != 0 ? cur : v);
}

float RoleBase::BodyRadius() const {
    // Zero means not yet measured; the result is then kept.
    if (_BodyRadius == 0) _BodyRadius = mController ? mController->radius() : DefaultBodyRadius;
    return _BodyRadius;
}

int RoleBase::rollDefense() const {
    const int most = getDefense();
    if (most <= 0 || Random::value() <= GameConfig::NoDefense) return 0;
    // A defence of 10 takes off between 7 and 10 points.
    return Random::range(toInt(LeastDefenseShare * static_cast<float>(most)), most);
}

void RoleBase::damage(int v, Ref<RoleBase> killer) {
    if (isDead()) return;
    // Marked before the defence roll, so a missed blow also counts for this swing.
    m_damageNum = damageNumMax;
    // Damage from oneself skips the defence, on which `kill` relies.
    if (killer.get() != this) v = safeSub(v, rollDefense());
    if (v <= 0) return OnMiss();

    m_lastKiller = killer;
    hp = std::max(0, safeSub(hp, v));
    if (hp > 0) return OnHurt(v, killer);
    deadTime = Time::now();
    OnDeath();
}

void RoleBase::poison(int v) {
    // With 2 ticks of 5 still due, a dose of 10 gives (10 + 10) / 5 = 4 a tick.
    m_poisonVal = safeAdd(v, safeMul(m_poisonCount, m_poisonVal)) / PoisonTicks;
    m_poisonCount = PoisonTicks;
}

void RoleBase::kill() { damage(hp, this); }

}  // namespace game
