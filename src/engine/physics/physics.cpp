/*
 * Answers questions about what a ray or a moving volume meets, and runs the physics step. Every
 * query goes through one search, which takes candidates from `Space`, tests each exactly and sorts
 * the results by distance. The results stay in one shared list that the next search overwrites, so
 * the public methods copy out what they return. An overlap query is a cast that goes nowhere.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/dynamics.h"
#include "engine/physics/space.h"
#include "engine/physics/trigger_reports.h"

namespace engine {

namespace {

struct Finding {
    Impact impact;
    const Space::Entry* entry;

    bool operator<(const Finding& other) const {
        // Equal distances are ordered by serial, so the order does not depend on how the tree was
        // walked.
        return std::pair(impact.distance, entry->serial) < std::pair(other.impact.distance, other.entry->serial);
    }
    // These conversions let the same findings fill a buffer of hits or one of colliders.
    operator Hit() const { return {entry->collider, impact.point, impact.normal, impact.distance}; }
    operator Ref<Collider>() const { return entry->collider; }
};

/// What `test` makes of the colliders on the way of a volume, in order. Valid until the next search.
template <class Test>
std::span<const Finding> search(const Volume& volume, Vec3 direction, float distance, LayerMask mask, Triggers triggers,
                                Test test) {
    // Being shared, the list allows one search at a time, and a test must not start another.
    static std::vector<Finding> findings;
    findings.clear();
    // Written as a negation so that a distance that is not a number is refused too; an infinite
    // one passes.
    if (!volume.isFinite() || !isFinite(direction) || !(distance >= 0)) return {};
    Space& space = Space::get();
    const unsigned groups = triggers == Triggers::Hit ? Space::Solids | Space::Sensors : Space::Solids;
    for (int number : space.findAlong(volume.bounds(), direction, distance, groups)) {
        const Space::Entry& entry = space.entry(number);
        // The cheap check of the layer comes before the exact test of the shape.
        if (!(mask & Layers::bit(entry.layer))) continue;
        if (const std::optional<Impact> impact = test(entry.volume)) findings.push_back({*impact, &entry});
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

std::span<const Finding> alongRay(Vec3 origin, Vec3 direction, float distance, LayerMask mask, Triggers triggers) {
    const Ray ray{origin, normalized(direction)};
    // A ray without a direction finds nothing, unlike a cast, which then tests for overlap.
    if (ray.direction == Vec3{}) return {};
    // A volume with nothing but a centre stands for the ray when candidates are gathered; the
    // exact test uses the ray itself.
    return search({.center = origin}, ray.direction, distance, mask, triggers,
                  [&](const Volume& other) { return intersect(ray, distance, other); });
}

std::span<const Finding> alongCast(const Volume& volume, Vec3 direction, float distance, LayerMask mask,
                                   Triggers triggers) {
    direction = normalized(direction);
    // Without a direction there is no way to go, so even an infinite distance becomes a test at
    // the starting place.
    if (direction == Vec3{}) distance = 0;
    return search(volume, direction, distance, mask, triggers,
                  [&](const Volume& other) { return sweep(volume, direction, distance, other); });
}

std::optional<Hit> first(std::span<const Finding> findings) {
    return findings.empty() ? std::nullopt : std::optional<Hit>(findings.front());
}

template <class Result>
std::span<Result> fill(std::span<Result> buffer, std::span<const Finding> findings) {
    // The findings are sorted, so a short buffer gets the nearest ones: with room for 3 and 5
    // findings, the farthest 2 are left out. A longer buffer is returned cut to the part that was
    // filled.
    const std::size_t count = std::min(buffer.size(), findings.size());
    std::copy_n(findings.begin(), count, buffer.begin());
    return buffer.first(count);
}

}  // namespace

LayerMask Physics::defaultMask() {
    static const LayerMask mask = ~Layers::mask({"Ignore Raycast"});
    return mask;
}

std::optional<Hit> Physics::raycast(Vec3 origin, Vec3 direction, float distance, LayerMask mask, Triggers triggers) {
    return first(alongRay(origin, direction, distance, mask, triggers));
}

std::span<Hit> Physics::raycastAll(Vec3 origin, Vec3 direction, float distance, std::span<Hit> buffer, LayerMask mask,
                                   Triggers triggers) {
    return fill(buffer, alongRay(origin, direction, distance, mask, triggers));
}

std::optional<Hit> Physics::linecast(Vec3 from, Vec3 to, LayerMask mask, Triggers triggers) {
    // Two equal points give no direction, so the answer is empty even inside a collider.
    return raycast(from, to - from, glm::distance(from, to), mask, triggers);
}

std::optional<Hit> Physics::cast(const Volume& volume, Vec3 direction, float distance, LayerMask mask,
                                 Triggers triggers) {
    return first(alongCast(volume, direction, distance, mask, triggers));
}

std::span<Hit> Physics::castAll(const Volume& volume, Vec3 direction, float distance, std::span<Hit> buffer,
                                LayerMask mask, Triggers triggers) {
    return fill(buffer, alongCast(volume, direction, distance, mask, triggers));
}

std::vector<Hit> Physics::castAll(const Volume& volume, Vec3 direction, float distance, LayerMask mask,
                                  Triggers triggers) {
    // The span points into the shared list, so it is copied into the vector before another search
    // can run.
    const std::span<const Finding> findings = alongCast(volume, direction, distance, mask, triggers);
    return {findings.begin(), findings.end()};
}

bool Physics::overlapsAny(const Volume& volume, LayerMask mask, Triggers triggers) {
    return !alongCast(volume, {}, 0, mask, triggers).empty();
}

std::span<Ref<Collider>> Physics::overlapAll(const Volume& volume, std::span<Ref<Collider>> buffer, LayerMask mask,
                                             Triggers triggers) {
    return fill(buffer, alongCast(volume, {}, 0, mask, triggers));
}

void Physics::setLayersCollide(int layer, int otherLayer, bool collide) {
    Space::get().setBlocking(layer, otherLayer, collide);
}

void detail::stepPhysics() {
    // Bodies move first, so the trigger reports go by where they ended up in this step.
    Dynamics::get().step();
    sendTriggerReports();
}

void detail::showRigidBodies(float share) { Dynamics::get().show(share); }

}  // namespace engine
