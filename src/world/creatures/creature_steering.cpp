#include "world/creatures/creature.h"

#include "core/config/game_config.h"

namespace game {

namespace {

constexpr float TurnRate = 6;
constexpr float FallSpeed = 20;
constexpr float HalfFieldOfView = 60;
constexpr int RaysPerSide = 4;
constexpr float StuckSeconds = 1.5f;
constexpr float SidestepSeconds = 1.5f;
constexpr float SettleNudge = 0.1f, SettleDrop = 10;

}  // namespace

Routine Creature::settle() {
    co_await nextFrame();
    if (mController) mController->move(-Up * SettleNudge);
    co_await nextFrame();
    if (mController && !mController->isGrounded()) mController->move(-Up * SettleDrop);
}

float Creature::distanceTo(const RoleBase& other) const {
    return glm::distance(object().position(), other.object().position());
}

Ref<RoleBase> Creature::lookAround(LayerMask seen) {
    const Vec3 eye = object().position() + Up * EyeHeight;
    const Vec3 ahead = object().forward();
    for (int ray = 0; ray <= 2 * RaysPerSide; ++ray) {
        const int steps = ray % 2 == 1 ? (ray + 1) / 2 : -ray / 2;
        const Vec3 direction = turnAbout(Up, HalfFieldOfView * static_cast<float>(steps) / RaysPerSide) * ahead;
        // The reach of a crate or a pet is a trigger, and must not hide whoever stands in it.
        const auto hit = Physics::raycast(eye, direction, view, seen, Triggers::Ignore);
        if (!hit) continue;
        if (const Ref<RoleBase> found = getTarget(hit->object())) return found;
    }
    return {};
}

bool Creature::isShielded(const RoleBase& foe, float reach, LayerMask solid) const {
    const Vec3 position = object().position();
    const std::optional<Hit> hit =
        Physics::raycast(position + Up * EyeHeight, foe.object().position() - position, reach,
                         solid | Layers::bit(GameConfig::Layer_Building), Triggers::Ignore);
    return hit && !hit->object().isInside(foe.object());
}

bool Creature::hasRoomBehind(float room) const {
    const LayerMask solid = ~Layers::mask({"UI", "player", "monster", "pets"});
    return !Physics::raycast(object().position() + Up * EyeHeight, -object().forward(), BodyRadius() + room, solid,
                             Triggers::Ignore);
}

void Creature::headFor(Vec3 point) { m_WalkDir = lookRotation(flat(point - object().position())); }

void Creature::steerTo(Vec3 point) {
    if (!keepsDetour()) headFor(point);
}

void Creature::runAt(const RoleBase& foe) {
    if (motion_ != Motion::Run) setMotion(Motion::Run);
    steerTo(foe.object().position());
}

bool Creature::keepsDetour() {
    if (m_lockDirSec <= 0) return false;
    m_lockDirSec -= Time::delta();
    return true;
}

bool Creature::isStuck() {
    hittime += Time::delta();
    if (hittime < StuckSeconds) return false;
    hittime = 0;
    return true;
}

void Creature::detour(float degrees, float seconds) {
    m_WalkDir = turnAbout(Up, degrees) * object().rotation();
    m_lockDirSec = seconds;
}

void Creature::sidestep() { detour(Random::value() > 0.5f ? 90.0f : -90.0f, SidestepSeconds); }

void Creature::move() {
    if (!mController || (motion_ != Motion::Walk && motion_ != Motion::Run)) return;
    const float seconds = Time::delta();
    const Quat turned = mix(object().rotation(), m_WalkDir, seconds * TurnRate);
    const Quat upright = glm::normalize(Quat(turned.w, 0, turned.y, 0));
    object().setRotation(upright);

    float pace = moveSpeed * (moveMultiple + 1 + speedBonus());
    if (motion_ == Motion::Walk) pace *= m_WalkSpeedMultiple;
    Vec3 velocity = upright * Forward * pace;
    if (!mController->isGrounded()) velocity.y -= FallSpeed;
    mController->move(velocity * seconds);
}

}  // namespace game
