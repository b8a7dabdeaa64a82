/*
 * Checks ray casts, shape casts and overlap queries against colliders whose results can be worked
 * out by hand, then compares swept shapes with a slow reference that moves in small steps. Hits
 * are compared by object name in the order returned. Other tests change objects between queries
 * without running a frame, or place colliders at extreme coordinates, to show that queries use
 * current poses and cope with unusable ones.
 */
#include "engine/physics/physics.h"

#include "engine/base/random.h"
#include "support/scenery.h"

namespace engine {
namespace {

using test::isNear;
using test::makeBox;
using testing::ElementsAre;

std::vector<std::string> names(std::span<const Hit> hits) {
    std::vector<std::string> all;
    for (const Hit& hit : hits) all.push_back(hit.object().name());
    return all;
}

TEST(Physics, RaysMeetEachKindOfColliderAsScaledAndTurned) {
    Ref<Object> object = Object::create();
    object->setPosition({0, 0, 10});
    object->setLocalScale({4, 2, 1});
    // After this turn the local x axis, scaled by 4, lies along the ray. The unit box reaches 2
    // toward the ray and the sphere takes the largest scale, radius 4. The upright capsule has
    // radius 0.25 * 4 = 1, and the lying one half of 1.5 * 4 = 3. Subtracted from 10, these give
    // the distances below.
    object->setEulerAngles({0, 90, 0});
    const struct {
        Ref<Collider> collider;
        float distance;
    } cases[] = {{object->add<BoxCollider>(), 8},
                 {object->add<SphereCollider>(1), 6},
                 {object->add<CapsuleCollider>(0.25f, 2), 9},
                 {object->add<CapsuleCollider>(0.25f, 1.5f, Axis::X), 7}};
    // The colliders share one object, so they are enabled one at a time; otherwise the nearest
    // would hide the rest.
    for (const auto& each : cases) each.collider->setEnabled(false);
    for (const auto& [collider, distance] : cases) {
        collider->setEnabled(true);
        const std::optional<Hit> hit = Physics::raycast({}, Forward * 3.0f);
        ASSERT_TRUE(hit) << distance;
        EXPECT_EQ(hit->collider, collider);
        EXPECT_THAT(hit->point, isNear(Forward * distance));
        EXPECT_THAT(hit->normal, isNear(-Forward));
        // The segment ends 0.01 before the surface, so it must meet nothing.
        EXPECT_FALSE(Physics::linecast({}, Forward * (distance - 0.01f)));
        EXPECT_FALSE(Physics::raycast({0, 0, 10}, Forward)) << "from inside";
        collider->setEnabled(false);
    }
}

TEST(Physics, QueriesHonourMasksTriggersAndBuffers) {
    makeBox("far", {0, 0, 9}, Vec3{1});
    makeBox("ghost", {0, 0, 1}, Vec3{1})->object().setLayer(Layers::number("Ignore Raycast"));
    makeBox("zone", {0, 0, 3}, Vec3{1})->setTrigger(true);
    makeBox("wall", {0, 0, 6}, Vec3{1})->object().setLayer(Layers::number("wall"));

    std::array<Hit, 8> buffer;
    EXPECT_THAT(names(Physics::raycastAll({}, Forward, 20, buffer)), ElementsAre("zone", "wall", "far"));
    // Three hits qualify but the buffer takes two; the nearest two are kept. Naming all layers
    // brings in the ghost that the default leaves out.
    EXPECT_THAT(names(Physics::raycastAll({}, Forward, 20, std::span(buffer).first(2), AllLayers, Triggers::Ignore)),
                ElementsAre("ghost", "wall"));
    // The box starts inside the zone, and unlike a ray from inside a collider, a shape cast
    // reports this.
    EXPECT_THAT(names(Physics::castAll(Volume::box({0.9f, 0, 3}, Vec3{0.5f}), Forward)),
                ElementsAre("zone", "wall", "far"));
    // At distance zero the faces at 6.5 and 8.5 are both 1 from the centre. The tie is listed in
    // order of creation, far before wall.
    EXPECT_THAT(names(Physics::castAll(Volume::sphere({0, 0, 7.5f}, 1.1f), Up, 0, buffer)), ElementsAre("far", "wall"));
    EXPECT_NEAR(Physics::cast(Volume::sphere({}, 0.25f), Forward, 9, Layers::mask({"wall"}))->distance, 5.25f, 1e-3);

    std::array<Ref<Collider>, 2> found;
    EXPECT_EQ(Physics::overlapAll(Volume::sphere({}, 20), found).size(), 2u);
    EXPECT_FALSE(Physics::overlapsAny(Volume::box({1.1f, 0, 6}, Vec3{0.5f})));
    // Unturned, the box begins at x = 0.6 and misses the wall's side at 0.5. Turned by 45 degrees
    // it reaches 0.71 from its centre, to about 0.39.
    EXPECT_TRUE(Physics::overlapsAny(Volume::box({1.1f, 0, 6}, Vec3{0.5f}, fromEuler(0, 45, 0))));
}

TEST(Physics, QueriesSeeChangesMadeInTheSameFrame) {
    Ref<Object> parent = Object::create();
    Ref<BoxCollider> box = makeBox("box", {0, 0, 5}, Vec3{1});
    box->object().setParent(parent);
    // A miss is mapped to -1, which no real hit can have.
    const auto distance = [] { return Physics::raycast({}, Forward).value_or(Hit{.distance = -1}).distance; };
    EXPECT_FLOAT_EQ(distance(), 4.5f);
    parent->setPosition({0, 0, 100});
    // Only the parent moved, so the child's world place must be recomputed: 5 + 100 - 0.5.
    EXPECT_FLOAT_EQ(distance(), 104.5f);
    box->setSize(Vec3{4});
    EXPECT_FLOAT_EQ(distance(), 103);
    parent->setActive(false);
    EXPECT_EQ(distance(), -1);
    parent->setActive(true);
    // A position that is not a number takes the collider out of queries until a usable one is set.
    parent->setPosition({0, 0, NAN});
    EXPECT_EQ(distance(), -1);
    parent->setPosition({});
    EXPECT_FLOAT_EQ(distance(), 3);
}

Vec3 randomVector(float from, float to) {
    // Braces evaluate from left to right, so the same seed gives the same vectors; call arguments
    // have no such fixed order.
    return {Random::range(from, to), Random::range(from, to), Random::range(from, to)};
}

Volume randomVolume(Vec3 center) {
    const Quat rotation = fromEuler(randomVector(0, 360));
    const Vec3 size = randomVector(0.2f, 1.5f);
    return Random::range(0, 2) ? Volume::box(center, size, rotation)
                               : Volume::capsule(center, size.x / 2, size.y * 3, rotation);
}

TEST(Physics, SweepsStopWhereSmallStepsFirstOverlap) {
    Random::seed(1);
    constexpr float Reach = 10, Step = 0.02f;
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        const Volume target = randomVolume({});
        const Volume mover = randomVolume(normalized(randomVector(-1, 1)) * 6.0f);
        // Aiming at a random point near the target gives a mix of hits and misses.
        const Vec3 direction = normalized(randomVector(-2, 2) - mover.center);
        float clear = 0;
        // The reference result: the distance of the first step that overlaps, or about Reach if
        // none does.
        for (Volume moved = mover; clear < Reach && !overlap(moved, target); clear += Step) {
            moved.center += direction * Step;
        }
        const std::optional<Impact> impact = sweep(mover, direction, Reach, target);
        // The reference can overshoot by up to one step, so two steps are allowed.
        EXPECT_NEAR(impact ? impact->distance : Reach, clear, 2 * Step) << round;
        hits += impact.has_value();
    }
    // Guards against a run in which nearly every sweep misses and the comparison shows little.
    EXPECT_GT(hits, 100);
}

TEST(Physics, CollidersAbsurdlyFarAwayDoNotDisturbTheOthers) {
    // Squaring 1e20 exceeds the range of a float, so distances and volumes can become infinite.
    for (float far : {1e20f, 2e20f}) makeBox("far", Vec3{far}, Vec3{1});
    for (int x = 0; x < 100; ++x) makeBox("near", {x * 2, 0, 0}, Vec3{1});
    EXPECT_TRUE(Physics::raycast({10, 5, 0}, -Up, 10));
    EXPECT_FALSE(Physics::overlapsAny(Volume::sphere(Vec3{1e20f}, 1)));
}

}  // namespace
}  // namespace engine
