/*
 * Turns the measurements of each kind of collider into a volume in the world, and tells `Space`
 * when a collider comes, moves, is rearranged or goes. Volumes are worked out from the object at
 * each call, so nothing here has to be refreshed after a move.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/space.h"
#include "engine/physics/trigger_reports.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider);
ENGINE_COMPONENT(SphereCollider);
ENGINE_COMPONENT(CapsuleCollider);

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    rearranged();
}

void Collider::fields(Fields& f) { ENGINE_FIELDS(f, center_, trigger_); }
void Collider::enabled() { Space::get().add(*this); }
void Collider::moved() { Space::get().noteMove(*this); }
void Collider::rearranged() { Space::get().noteRearrangement(*this); }

void Collider::disabled() {
    // Visits are ended while the collider is still registered in `Space`.
    endVisitsOf(*this);
    Space::get().remove(*this);
}

Volume BoxCollider::volume() const {
    return Volume::box(object().toWorld(center()), size_ * object().worldScale() / 2.0f, object().rotation());
}

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    ENGINE_FIELDS(f, size_);
}

Volume SphereCollider::volume() const {
    const Vec3 scale = glm::abs(object().worldScale());
    return Volume::sphere(object().toWorld(center()), radius_ * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::fields(Fields& f) {
    Collider::fields(f);
    ENGINE_FIELDS(f, radius_);
}

Volume CapsuleCollider::volume() const {
    const int along = axis_ == Axis::X ? 0 : axis_ == Axis::Z ? 2 : 1;
    // The tilt lays an upright capsule along x or z, and the object's rotation is applied after
    // it.
    const Quat tilt = along == 0 ? turnAbout(Forward, 90) : along == 2 ? turnAbout(Right, 90) : Quat();
    const Vec3 scale = glm::abs(object().worldScale());
    // The two other axes set the radius: with a scale of (1, 2, 3) and the capsule along x, the
    // height is multiplied by 1 and the radius by 3.
    const float girth = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    return Volume::capsule(object().toWorld(center()), radius_ * girth, height_ * scale[along],
                           object().rotation() * tilt);
}

void CapsuleCollider::fields(Fields& f) {
    Collider::fields(f);
    ENGINE_FIELDS(f, radius_, height_, axis_);
}

}  // namespace engine
