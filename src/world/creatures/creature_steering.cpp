#include "world/creatures/creature.h"

#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {

constexpr float TurnRate = 6;
constexpr float FallSpeed = 20;
constexpr float HalfFieldOfView = 60;
constexpr int RaysPerSide = 4;
constexpr float StuckSeconds = 1.5f;
constexpr float SidestepSeconds = 1.5f;
constexpr float SettleNudge = 0.1f, SettleDrop = 10;
/// The probe for what its body reaches ahead: a slab as wide as its body and as high as its arms can be held, that
/// is pushed ahead from its middle.
constexpr Vec3 ReachProbeHalf{0.3f, 0.35f, 0.02f};
constexpr float ReachProbeHeight = 1.1f;
/// Farther than any creature reaches.
constexpr float LongestReach = 2;
/// A wall that it faces closer than its reach backs it off by at most this much in a frame, so it does not jump.
constexpr float LongestBackOff = 0.05f;
/// A body longer than its capsule is wide that turned or stepped into a wall is pushed out by this much at a time, at
/// most so many times in a frame: it turns by little in a frame.
constexpr float BulkPush = 0.02f;
constexpr int MostBulkPushes = 5;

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

float Creature::drawnReach() const {
    const Vec3 position = object().position(), ahead = flat(object().forward());
    float reach = BodyRadius();
    for (const Ref<MeshRenderer> renderer : object().getAllInChildren<MeshRenderer>()) {
        const Bounds bounds = renderer->bounds();
        if (bounds.isEmpty()) continue;
        // The corner of the box that lies farthest ahead.
        const Vec3 corner{ahead.x > 0 ? bounds.max.x : bounds.min.x, 0, ahead.z > 0 ? bounds.max.z : bounds.min.z};
        reach = std::max(reach, glm::dot(corner - flat(position), ahead));
    }
    return reach;
}

void Creature::keepReachOutOfWalls(Vec3& velocity) {
    const Vec3 ahead = flat(object().forward());
    const std::optional<Hit> hit =
        Physics::cast(Volume::box(object().position() + Up * ReachProbeHeight, ReachProbeHalf, lookRotation(ahead)),
                      ahead, LongestReach, Layers::bit(GameConfig::Layer_wall), Triggers::Ignore);
    if (!hit) return;
    // Only a wall ahead asks how far the body reaches, which costs a look at every part of it.
    const float reach = drawnReach();
    if (hit->distance >= reach) return;
    const Vec3 away = flat(hit->normal);
    if (glm::dot(away, away) < 1e-6f) return;
    const Vec3 normal = normalized(away);
    // Slide along the wall as the capsule would against it, only that much sooner.
    const float into = -glm::dot(Vec3(velocity.x, 0, velocity.z), normal);
    if (into > 0) velocity += normal * into;
    const float short_ = (reach - hit->distance) * std::max(0.0f, -glm::dot(ahead, normal));
    if (short_ > 0) velocity += normal * (std::min(short_, LongestBackOff) / std::max(Time::delta(), 1e-4f));
    // Held off the wall, its capsule no longer touches it: tell it as a contact, so that a hunter still goes round
    // the wall as it would on meeting it.
    touched(Contact{hit->collider, hit->point, hit->normal});
}

Ref<Collider> Creature::wallInBulk() const {
    // Touching a wall is not standing in it.
    constexpr float Within = 0.03f;
    const Ref<Object> bulk = object().find("bulk");
    const Ref<BoxCollider> box = bulk ? bulk->get<BoxCollider>() : nullptr;
    if (!box) return {};
    Volume body = box->volume();
    body.half -= Vec3(Within);
    std::array<Ref<Collider>, 1> found;
    const auto walls = Physics::overlapAll(body, found, Layers::bit(GameConfig::Layer_wall), Triggers::Ignore);
    return walls.empty() ? Ref<Collider>() : walls.front();
}

void Creature::keepBulkOutOfWalls() {
    for (int push = 0; push < MostBulkPushes; ++push) {
        const Ref<Collider> wall = wallInBulk();
        if (!wall) return;
        // Away from the wall's point nearest to its middle, which its capsule keeps out of walls.
        const Volume shape = wall->volume();
        const Vec3 middle = object().position() + Up * (shape.center.y - object().position().y);
        const Separation apart = separation(Volume::sphere(middle, 0), shape);
        const Vec3 away = normalized(flat(apart.normal));
        if (away == Vec3{}) return;
        mController->move(away * BulkPush);
    }
}

void Creature::move() {
    if (!mController) return;
    const float seconds = Time::delta();
    Vec3 velocity{};
    if (motion_ == Motion::Walk || motion_ == Motion::Run) {
        const Quat turned = mix(object().rotation(), m_WalkDir, seconds * TurnRate);
        const Quat upright = glm::normalize(Quat(turned.w, 0, turned.y, 0));
        object().setRotation(upright);

        float pace = moveSpeed * (moveMultiple + 1 + speedBonus());
        if (motion_ == Motion::Walk) pace *= m_WalkSpeedMultiple;
        velocity = upright * Forward * pace;
        if (!mController->isGrounded()) velocity.y -= FallSpeed;
    }
    keepReachOutOfWalls(velocity);
    if (velocity != Vec3{}) mController->move(velocity * seconds);
    keepBulkOutOfWalls();
}

}  // namespace game
