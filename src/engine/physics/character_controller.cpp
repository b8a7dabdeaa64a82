/*
 * Moves an upright capsule by handing each displacement to a walk and adding what the walk returns
 * to the object's position. The ground state left by one move is an input of the next. Position
 * and ground state are both up to date before components hear of the colliders touched.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/physics/walk.h"

namespace engine {

ENGINE_COMPONENT(CharacterController);

namespace {

constexpr float SteepestSlopeLimit = 89;
/// Lets a slope of exactly the limit pass.
constexpr float SlopeAllowance = 0.1f;

/// The reports may move characters again, so they are copied out of the walk first.
void report(Object& object, const std::vector<Walk::Touch>& touches) {
    constexpr std::size_t MostContacts = 8;
    std::array<Contact, MostContacts> contacts;
    auto end = contacts.begin();
    for (const auto& [entry, impact] : touches) {
        const Ref<Collider> collider = entry->collider;
        // The first touch of a collider is the one kept, and colliders after the eighth are
        // dropped.
        if (end == contacts.end() || std::ranges::count(contacts.begin(), end, collider, &Contact::collider)) continue;
        *end++ = {collider, impact.point, impact.normal};
    }
    for (const Contact& contact : std::span(contacts.begin(), end)) {
        tellComponents(object, [&](Component& component) { component.touched(contact); });
    }
}

}  // namespace

void CharacterController::move(Vec3 displacement) {
    // The dot product is not finite if a part of the displacement is infinite or not a number.
    if (!isLive() || !std::isfinite(glm::dot(displacement, displacement))) return;
    const Space::Entry& self = Space::get().entryOf(*this);
    if (self.group == Space::Nowhere) return;

    static Walk walk;
    // The default limit of 45 gives the cosine of 45.1 degrees, about 0.706. The clamp keeps the
    // result above zero even for a limit of 90 or more.
    const float leastUp = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, SteepestSlopeLimit) + SlopeAllowance));
    const Vec3 gone = walk.run(self, displacement, {std::max(stepOffset, 0.0f), leastUp, grounded_});
    grounded_ = walk.isGrounded();
    if (gone != Vec3{}) object().setPosition(object().position() + gone);
    if (!walk.touches().empty()) report(object(), walk.touches());
}

Volume CharacterController::volume() const {
    const Vec3 scale = glm::abs(object().worldScale());
    // No rotation is passed on, so the capsule stays upright however its object is turned.
    return Volume::capsule(object().toWorld(center()), radius_ * std::max(scale.x, scale.z), height_ * scale.y);
}

void CharacterController::fields(Fields& f) {
    Collider::fields(f);
    ENGINE_FIELDS(f, radius_, height_, stepOffset, slopeLimit);
}

void CharacterController::disabled() {
    grounded_ = false;
    Collider::disabled();
}

}  // namespace engine
