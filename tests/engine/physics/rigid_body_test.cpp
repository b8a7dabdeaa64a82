/*
 * Runs rigid bodies through simulated frames and checks where they come to rest, what they report
 * touching, and how they respond when their object is moved from outside. A recording component on
 * each ball collects contacts and trigger entries in order and can destroy the ball from within
 * the callback. Poses are set through the object as well as the body, and the simulation has to
 * take up both.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics.h"
#include "support/frames.h"
#include "support/scenery.h"

namespace engine {
namespace {

using namespace test;

struct Impacts : Component {
    void touched(const Contact& contact) override {
        // The zero vector stands for "no contact yet".
        if (firstPoint == Vec3{}) firstPoint = contact.point;
        names.push_back(contact.object().name());
        // Destroys the object while its contact is still being reported, which the simulation has
        // to survive.
        if (fragile) destroy(object());
    }
    void triggerEntered(Collider& other) override { names.push_back(other.object().name()); }

    std::vector<std::string> names;
    Vec3 firstPoint;
    bool fragile = false;
};

Ref<RigidBody> makeBall(Vec3 position) {
    Ref<Object> ball = Object::create("ball");
    ball->setPosition(position);
    ball->add<SphereCollider>(0.1f);
    ball->add<Impacts>();
    return ball->add<RigidBody>();
}

TEST(RigidBody, AThrownBallFallsThroughAZoneAndLandsWhereItShould) {
    makeFloor();
    makeBox("zone", {0, 1.2f, 3}, Vec3{1})->setTrigger(true);
    Ref<RigidBody> ball = makeBall({0, 1.6f, 0});
    // From 1.6 the centre falls 1.5 before touching, which takes about 0.553 s at 9.81; 10.85 *
    // 0.553 is about 6, the landing point below.
    ball->addVelocity(Forward * 10.85f);
    runSeconds(2);
    Ref<Impacts> impacts = ball->object().get<Impacts>();
    EXPECT_THAT(impacts->names, testing::ElementsAre("zone", "floor"));
    EXPECT_THAT(impacts->firstPoint, isNear({0, 0, 6}, 0.25f));
    EXPECT_NEAR(ball->object().position().y, 0.1f, 0.02f);
}

TEST(RigidBody, APoseThatCannotBeSimulatedIsUndone) {
    makeFloor();
    Ref<Object> ball = makeBall({2, 1, 0})->object();
    runSeconds(1);
    ball->setRotation(fromEuler(0, INFINITY, 0));
    runSeconds(0.1f);
    ball->setPosition(Vec3{1e30f});
    runSeconds(0.1f);
    // Both the infinite rotation and the huge position are dropped in favour of the last usable
    // pose.
    EXPECT_THAT(ball->position(), isNear({2, 0.1f, 0}, 0.05f));
}

TEST(RigidBody, AFastBallIsStoppedByAThinWallAndMayBreakOnIt) {
    makeBox("wall", {0, 0, 5}, {50, 50, 0.05f});
    Ref<RigidBody> ball = makeBall({}), egg = makeBall({2, 0, 0});
    egg->object().get<Impacts>()->fragile = true;
    // At 40 a ball covers about 0.67 per frame, far more than the wall's 0.05, so testing end
    // positions alone would miss it.
    for (Ref<RigidBody> body : {ball, egg}) body->setVelocity(Forward * 40.0f);
    runSeconds(0.5f);
    EXPECT_LT(ball->object().position().z, 5);
    // A reference to a destroyed component tests as false.
    EXPECT_FALSE(egg);
}

TEST(RigidBody, AVehicleIsSteeredThroughItsObjectAndGlidesEvenly) {
    // The tiles have their tops at y = 0 and seams at x = 2, 6 and 10, which the ride of about 12
    // crosses.
    for (int tile = -2; tile < 8; ++tile) makeBox("tile", {tile * 4, -1, 0}, {4, 2, 40});
    Ref<Object> bike = Object::create("bike");
    bike->setLayer(Layers::number("bike"));
    bike->add<CapsuleCollider>(0.4f, 2, Axis::Z)->setCenter(Up * 0.4f);
    Ref<RigidBody> body = bike->add<RigidBody>();
    body->freezeRotation = true;
    body->friction = 0;
    Ref<Object> rider = makeCharacter("rider", {})->object();
    rider->setLayer(Layers::number("rider"));
    // The rider is placed inside the bike each frame; without this the two would push each other
    // apart.
    Physics::setLayersCollide(bike->layer(), rider->layer(), false);

    bike->setEulerAngles({0, 90, 0});
    for (int frame = 0; frame < 120; ++frame) {
        const Vec3 before = bike->position();
        rider->setPosition(before);
        body->setVelocity(bike->forward() * 6.0f);
        runFrames();
        // The first frames are left out while the body settles.
        if (frame > 2) {
            // 6 per second at 60 frames is 0.1 per frame, with no jolt at a seam.
            ASSERT_THAT(bike->position() - before, isNear(Right * 0.1f, 0.01f)) << frame;
        }
    }

    body->setVelocity({});
    // Moving the object must carry the body along, which then falls from the new place.
    bike->setPosition({0, 3, 5});
    runSeconds(2);
    EXPECT_THAT(bike->position(), isNear({0, 0, 5}, 0.03f));

    body->setKinematic(true);
    bike->setPosition({0, 3, 5});
    body->setVelocity(Forward);
    runSeconds(1);
    // Neither gravity nor the velocity set moves a kinematic body, so the comparison is exact.
    EXPECT_EQ(bike->position(), Vec3(0, 3, 5));
}

}  // namespace
}  // namespace engine
