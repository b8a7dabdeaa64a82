/*
 * Finds a socket on another building that this one can snap onto. A sphere query gathers nearby
 * colliders, each is traced to its building, and that building's sockets are then measured by
 * distance. The first one in reach is returned, which need not be the nearest.
 */
#include "world/building/build_socket.h"

#include <array>

#include "core/config/game_config.h"
#include "engine/physics/physics.h"

namespace game {

ENGINE_COMPONENT(BuildSocket);

namespace {

constexpr int MostColliders = 64;

/// A roof is on another layer while it is hidden, and still takes pieces.
Ref<Object> buildingOf(const Collider& collider) {
    // A collider may sit on a part one level below the building, so the parent's layer decides
    // which of the two objects is searched for sockets.
    const Ref<Object> parent = collider.object().parent();
    const bool isPart =
        parent && (parent->layer() == GameConfig::Layer_Building || parent->layer() == GameConfig::layer_hide);
    return isPart ? parent : Ref<Object>(collider.object());
}

}  // namespace

Ref<BuildSocket> BuildSocket::check() const {
    const Vec3 here = object().position();
    std::array<Ref<Collider>, MostColliders> buffer;
    const LayerMask buildings = Layers::bit(GameConfig::Layer_Building);
    for (Ref<Collider> collider : Physics::overlapAll(Volume::sphere(here, radius), buffer, buildings)) {
        const Ref<Object> building = buildingOf(*collider);
        // Without this a piece would find its own sockets and snap to itself.
        if (object().isInside(building)) continue;
        for (Ref<BuildSocket> socket : building->getAllInChildren<BuildSocket>()) {
            // A collider in reach does not mean its socket is: with a radius of 0.5 a long wall
            // may touch the sphere while its socket is 2 away.
            if (glm::distance(socket->object().position(), here) <= radius) return socket;
        }
    }
    return {};
}

void BuildSocket::fields(Fields& f) { ENGINE_FIELDS(f, radius, autoTurn); }

}  // namespace game
