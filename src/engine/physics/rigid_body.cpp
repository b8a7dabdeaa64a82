/*
 * Enters a body in Dynamics while it is live and not kinematic; enabled, disabled and setKinematic
 * keep the two in step.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/collider.h"
#include "engine/physics/dynamics.h"

namespace engine {

ENGINE_COMPONENT(RigidBody);

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (kinematic) {
        // Besides the removal this zeroes the velocity, which setVelocity then refuses to change.
        disabled();
    } else if (isLive()) {
        Dynamics::get().add(*this);
    }
}

void RigidBody::setVelocity(Vec3 velocity) {
    if (!kinematic_ && isFinite(velocity)) velocity_ = velocity;
}

void RigidBody::fields(Fields& f) {
    ENGINE_FIELDS(f, kinematic_, mass, drag, angularDrag, friction, bounce, gravity, freezeRotation);
}

void RigidBody::enabled() {
    // Space caches the body of a collider and looks it up again only after a rearrangement.
    for (Ref<Collider> collider : object().getAllInChildren<Collider>()) collider->rearranged();
    if (!kinematic_) Dynamics::get().add(*this);
}

void RigidBody::disabled() {
    velocity_ = {};
    Dynamics::get().remove(*this);
}

}  // namespace engine
