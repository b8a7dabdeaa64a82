#include "world/building/moving_building.h"

#include <algorithm>
#include <utility>

#include "core/config/game_config.h"
#include "engine/physics/physics.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "world/building/build_socket.h"
#include "world/building/building_controller.h"

namespace game {

namespace {

/// The piece is lowered into its place from this high, and stops just short of it.
constexpr float DropHeight = 1, DropLength = 0.99f;
constexpr float FootingRayHeight = 0.05f, FootingRayLength = 0.35f;
/// Share of the smaller of two pieces that may lie within the other: walls meet at a corner and stand on a floor's
/// edge, but a door snapped onto the edge where a wall already stood lay within it whole.
constexpr float MostWithinAnother = 0.5f;

float volumeOf(const Bounds& box) {
    const Vec3 size = glm::max(box.max - box.min, Vec3(0));
    return size.x * size.y * size.z;
}

}  // namespace

bool MovingBuilding::checkDown() { return canDown = !isBlocked() && !isWithinAnother() && (locked || hasFooting()); }

bool MovingBuilding::isWithinAnother() const {
    const Bounds piece = ObjectHelper::GetCollidersWorldBounds(Ref(&object()), false);
    if (piece.isEmpty()) return false;
    return std::ranges::any_of(BuildingController::buildingList, [&](const Ref<BuildingController>& other) {
        if (!other || &other->object() == &object() || other->isDead()) return false;
        const Bounds there = ObjectHelper::GetCollidersWorldBounds(Ref(&other->object()), false);
        if (there.isEmpty()) return false;
        const float shared = volumeOf({glm::max(piece.min, there.min), glm::min(piece.max, there.max)});
        return shared > MostWithinAnother * std::min(volumeOf(piece), volumeOf(there));
    });
}

bool MovingBuilding::isBlocked() const {
    if (m_bounds.isEmpty()) return false;
    const LayerMask mask = GameConfig::layerMask_buildingCheckCanDown;
    const Quat rotation = object().rotation();
    const auto place = [&](Vec3 point) { return object().position() + rotation * point; };
    const auto crossed = [&](Vec3 a, Vec3 b) {
        return Physics::linecast(place(a), place(b), mask, Triggers::Ignore) ||
               Physics::linecast(place(b), place(a), mask, Triggers::Ignore);
    };

    const Volume raised = Volume::box(place(m_bounds.center()) + Up * DropHeight, m_bounds.extents(), rotation);
    const Vec3 depth = Forward * m_bounds.size().z;
    return Physics::cast(raised, -Up, DropLength, mask, Triggers::Ignore) || crossed(m_bounds.min, m_bounds.max) ||
           crossed(m_bounds.min + depth, m_bounds.max - depth);
}

bool MovingBuilding::hasFooting() const {
    const Vec3 from = object().position() + Up * FootingRayHeight;
    return Physics::raycast(from, -Up, FootingRayLength, Layers::mask({"building", "ground", "roof"})).has_value();
}

void MovingBuilding::enabled() {
    inst = this;
    mLayer = object().layer();
    object().setLayer(GameConfig::Layer_ignoreRaycast);
}

void MovingBuilding::started() {
    sockets = object().getAllInChildren<BuildSocket>();
    start(measureTwice());
}

// An animator may not have posed the piece's parts yet in its first frame.
Routine MovingBuilding::measureTwice() {
    measure();
    co_await nextFrame();
    co_await nextFrame();
    measure();
}

// Unturned, so that the box fits the piece however it is turned later.
void MovingBuilding::measure() {
    const Quat rotation = object().rotation();
    object().setRotation({});
    m_bounds = ObjectHelper::GetCollidersBounds(object(), false);
    object().setRotation(rotation);
}

void MovingBuilding::frame() {
    const bool wasLocked = std::exchange(locked, false);
    for (Ref<BuildSocket> socket : sockets) {
        const Ref<BuildSocket> partner = socket->check();
        if (!partner) continue;

        locked = true;
        if (socket->autoTurn) object().setRotation(lookRotation(partner->object().forward()));
        object().setPosition(object().position() + partner->object().position() - socket->object().position());
        checkDown();
        if (!wasLocked) AudioManage::playAudioEffect("adsorb");
        return;
    }
}

void MovingBuilding::disabled() {
    object().setLayer(mLayer);
    if (inst == this) inst = {};
    sockets.clear();
}

}  // namespace game
