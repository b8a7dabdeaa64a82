/*
 * Builds simple physics objects for tests and a matcher that compares vectors by distance.
 */
#include "support/scenery.h"

#include <fmt/format.h>

namespace test {

using namespace engine;

namespace {

std::string textOf(Vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

// The tolerance is a straight distance, not one for each axis: at 0.002, being off by 0.0015 in
// both x and y makes about 0.0021 and fails.
MATCHER_P2(IsNear, expected, tolerance, "is near " + textOf(expected)) {
    *result_listener << "which is " << textOf(arg);
    return glm::distance(arg, expected) <= tolerance;
}

}  // namespace

Ref<BoxCollider> makeBox(std::string name, Vec3 center, Vec3 size, Vec3 degrees) {
    Ref<Object> object = Object::create(std::move(name));
    object->setPosition(center);
    object->setEulerAngles(degrees);
    // The collider is added last, when the object already has its place and turn.
    return object->add<BoxCollider>(size);
}

Ref<BoxCollider> makeFloor() { return makeBox("floor", {0, -1, 0}, {400, 2, 400}); }

Ref<CharacterController> makeCharacter(std::string name, Vec3 position) {
    Ref<Object> object = Object::create(std::move(name));
    object->setPosition(position);
    return object->add<CharacterController>();
}

testing::Matcher<Vec3> isNear(Vec3 expected, float tolerance) { return IsNear(expected, tolerance); }

}  // namespace test
