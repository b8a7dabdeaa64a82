#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// An upright capsule that walks. It moves only in `move`, so gravity is the caller's to add; setting the
/// object's position places it anywhere. Characters block one another, but never stand on one another.
class CharacterController final : public Collider {
public:
    /// The gap it keeps to whatever it stands on or leans against.
    static constexpr float Skin = 0.01f;

    /// Unless a centre is given, the capsule stands on the object's position.
    explicit CharacterController(float radius = 0.3f, float height = 1.8f)
        : Collider(Kind::Character), radius_(radius), height_(height) {}

    /// Both in the object's own space.
    float radius() const { return radius_; }
    float height() const { return height_; }

    /// Goes as far as it can: along walls, up steps and slopes, and down them while it has ground under its
    /// feet. Then calls `touched` on its object's components, once for each collider it ran into. Does
    /// nothing while the controller is switched off.
    void move(Vec3 displacement);
    /// Whether the last move ended on something it can stand on.
    bool isGrounded() const { return grounded_; }

    Volume volume() const override;
    void fields(Fields& f) override;
    void disabled() override;

    float stepOffset = 0.3f;  ///< the highest step it climbs
    float slopeLimit = 45;    ///< the steepest slope it climbs, in degrees

private:
    Vec3 defaultCenter() const override { return Up * (height_ / 2); }

    float radius_, height_;
    bool grounded_ = false;
};

}  // namespace engine
