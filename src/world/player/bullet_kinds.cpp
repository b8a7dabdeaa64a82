/*
 * Moves the projectiles and deals their harm. A `FlyingBullet` casts a ray each frame and, at an
 * obstacle, goes there, strikes and explodes; its subclasses decide what is an obstacle and who is
 * hurt. Grenades and poison wait until `age` says their time is over, then gather the objects in a
 * volume. Victims must carry the shot's target tag.
 */
#include "world/player/bullet_kinds.h"

#include <algorithm>
#include <cmath>

#include "core/config/game_config.h"
#include "engine/physics/rigid_body.h"

namespace game {

namespace {

constexpr float RayMargin = 0.01f;
constexpr float LeastSplashShare = 0.3f;

/// A role with several colliders is hit once.
std::vector<Ref<Object>> objectsOf(std::span<const Hit> hits) {
    std::vector<Ref<Object>> objects;
    for (const Hit& hit : hits) {
        if (std::ranges::count(objects, Ref(&hit.object())) == 0) objects.push_back(hit.object());
    }
    return objects;
}

}  // namespace

void FlyingBullet::started() {
    BulletBase::started();
    // This end of the ray stays fixed, so each frame's cast covers the whole flight so far, and a
    // fast bullet cannot skip a thin obstacle between two frames.
    rayStart_ = object().position() - normalized(shot().direction);
}

void FlyingBullet::frame() {
    if (age()) return Explode(object().rotation());
    if (const std::optional<Hit> hit = firstHit()) {
        // Moved first, since the impact is shown at the object's position.
        object().setPosition(hit->point);
        strike(*hit);
        return Explode(object().rotation());
    }
    object().setPosition(object().position() + normalized(shot().direction) * bulletset().speed * Time::delta());
}

// The hit is returned as a copy, because the splash cast of `BulletControl2` writes over the
// shared buffer.
std::optional<Hit> FlyingBullet::firstHit() const {
    const Vec3 path = object().position() - rayStart_;
    for (const Hit& hit : Physics::raycastAll(rayStart_, path, glm::length(path) + RayMargin, tmpHits(), obstacles(),
                                              Triggers::Ignore)) {
        const bool isOwner = owner && hit.object().isInside(owner->object());
        if (!isOwner && !passesThrough(hit.object())) return hit;
    }
    return {};
}

LayerMask BulletControl::obstacles() const { return ~Layers::mask({"UI", "ground"}); }

// A shot at monsters passes through the player and his pets, while a shot at the player stops at
// him.
bool BulletControl::passesThrough(const Object& object) const {
    const std::string& tag = object.tag();
    if (tag == "opicon" || tag == "ui") return true;
    if (tag == PlayerTag) return shot().targetTag != PlayerTag;
    return shot().targetTag == MonsterTag && object.layer() == GameConfig::Layer_pets;
}

void BulletControl::strike(const Hit& hit) {
    const Ref<RoleBase> victim = victimOn(hit.object());
    if (victim && lands()) victim->damage(shot().power, owner);
}

LayerMask BulletControl2::obstacles() const { return ~Layers::mask({"UI", "ground", "pets", "npc"}); }

void BulletControl2::strike(const Hit& hit) {
    const Ref<Object> struck = hit.object();
    const auto power = static_cast<float>(shot().power);
    const Volume splash = Volume::box(hit.point, Vec3{shot().range}, object().rotation());
    for (Ref<Object> caught : objectsOf(Physics::castAll(splash, Up, 0, tmpHits(), obstacles(), Triggers::Ignore))) {
        const Ref<RoleBase> victim = victimOn(*caught);
        if (!victim || !lands()) continue;
        const float distance = glm::distance(caught->position(), struck->position());
        // With power 10 and range 2, a neighbour 1.5 away takes max(3, 5) = 5, and one whose
        // position is 2.5 away takes max(3, -5) = 3.
        const int splashed = std::max(toInt(LeastSplashShare * power), toInt((shot().range - distance) * power));
        victim->damage(caught == struck ? shot().power : splashed, owner);
    }
}

GrenadeControl::GrenadeControl(Shot shot, float distance) : BulletBase(std::move(shot)) {
    // The fall lasts sqrt(2h/g), and the level speed is the distance over that time. A height of
    // 1.25 and a pull of 10 give 0.5 seconds, so a distance of 5 needs a speed of 10. With no
    // height to fall from, the speed is 0 instead of a division by zero.
    const float fallTime = std::sqrt(2 * GameConfig::ThrowHeight / -Physics::Gravity.y);
    m_Force = fallTime > 0 ? distance / fallTime : 0;
}

void GrenadeControl::started() {
    if (const Ref<RigidBody> body = object().get<RigidBody>()) body->addVelocity(shot().direction * m_Force);
}

void GrenadeControl::frame() {
    if (!age()) return;
    const Volume blast = Volume::sphere(object().position(), shot().range);
    for (Ref<Object> caught : objectsOf(Physics::castAll(blast, Up, shot().range, GameConfig::layerMask_monster))) {
        if (const Ref<RoleBase> victim = victimOn(*caught)) victim->damage(shot().power, owner);
    }
    Explode({});
}

void PoisonControl::frame() {
    if (!age()) return;
    const Volume cloud = Volume::box(object().position(), Vec3{shot().range}, {});
    for (Ref<Object> caught : objectsOf(Physics::castAll(cloud, shot().direction))) {
        if (const Ref<RoleBase> victim = victimOn(*caught)) victim->poison(shot().power);
    }
    GOPool::DestroyGameObject(object());
}

}  // namespace game
