#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

enum class Triggers { Hit, Ignore };

/// Where a cast met a collider.
struct Hit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;

    Object& object() const { return collider->object(); }
};

/// Questions about the live colliders, as they stand now:
///
///     if (auto hit = Physics::raycast(eye, forward, view, ~Layers::mask({"player"}), Triggers::Ignore)) …
///     for (const Hit& hit : Physics::castAll(Volume::box(at, half, turn), forward, 0.4f, buffer, creatures)) …
///
/// A direction need not have length 1. Hits come nearest first, and overlaps in the order in which the
/// colliders were switched on. The forms that take a buffer answer the part of it that they filled, with
/// the first results of that order.
struct Physics {
    static constexpr Vec3 Gravity{0, -9.81f, 0};
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    /// Every layer but "Ignore Raycast".
    static LayerMask defaultMask();

    // A ray does not hit a collider that it starts in.

    static std::optional<Hit> raycast(Vec3 origin, Vec3 direction, float distance = Unlimited,
                                      LayerMask mask = defaultMask(), Triggers triggers = Triggers::Hit);
    static std::span<Hit> raycastAll(Vec3 origin, Vec3 direction, float distance, std::span<Hit> buffer,
                                     LayerMask mask = defaultMask(), Triggers triggers = Triggers::Hit);
    static std::optional<Hit> linecast(Vec3 from, Vec3 to, LayerMask mask = defaultMask(),
                                       Triggers triggers = Triggers::Hit);

    // A cast of a `Volume::box` or `Volume::sphere` hits the colliders that it starts in at distance 0.

    static std::optional<Hit> cast(const Volume& volume, Vec3 direction, float distance, LayerMask mask = defaultMask(),
                                   Triggers triggers = Triggers::Hit);
    static std::span<Hit> castAll(const Volume& volume, Vec3 direction, float distance, std::span<Hit> buffer,
                                  LayerMask mask = defaultMask(), Triggers triggers = Triggers::Hit);
    static std::vector<Hit> castAll(const Volume& volume, Vec3 direction, float distance = Unlimited,
                                    LayerMask mask = defaultMask(), Triggers triggers = Triggers::Hit);

    static bool overlapsAny(const Volume& volume, LayerMask mask = defaultMask(), Triggers triggers = Triggers::Hit);
    static std::span<Ref<Collider>> overlapAll(const Volume& volume, std::span<Ref<Collider>> buffer,
                                               LayerMask mask = defaultMask(), Triggers triggers = Triggers::Hit);

    /// Whether solid colliders of two layers block each other; at first all do. Triggers and the questions
    /// above are not affected.
    static void setLayersCollide(int layer, int otherLayer, bool collide);
};

namespace detail {

/// For the frame loop: moves the rigid bodies by one physics step and sends the reports.
void stepPhysics();
/// For the frame loop: shows the rigid bodies that share of the way through their last step.
void showRigidBodies(float share);

}  // namespace detail

}  // namespace engine
