#pragma once

#include "engine/base/fields.h"
#include "engine/runtime/object.h"

namespace engine {

/// Lets gravity and collisions move its object, with the solid colliders on and below it as its shape.
/// Setting the object's position or rotation places the body. Between physics steps the object is shown
/// on its way from one to the next. A body that is switched off loses its velocity.
class RigidBody final : public Component {
public:
    /// A kinematic body moves only when its object is moved.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const { return velocity_; }
    /// Both are ignored by a kinematic body.
    void setVelocity(Vec3 velocity);
    void addVelocity(Vec3 change) { setVelocity(velocity_ + change); }

    void fields(Fields& f) override;
    void enabled() override;
    void disabled() override;

    // Read when the body starts to move.

    float mass = 1;
    float drag = 0, angularDrag = 0.05f;  ///< the share of speed and of spin lost in a second, 0 to 1
    float friction = 0.6f, bounce = 0;
    bool gravity = true;
    bool freezeRotation = false;  ///< collisions never turn it

private:
    bool kinematic_ = false;
    Vec3 velocity_;
};

}  // namespace engine
