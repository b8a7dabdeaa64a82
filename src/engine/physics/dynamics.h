#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/rigid_body.h"

namespace engine {

/// Moves the rigid bodies with Bullet. Its world holds only those bodies and the colliders near them, so
/// it costs nothing while no body moves, however large the map.
class Dynamics {
public:
    static Dynamics& get();

    void add(RigidBody& body);
    void remove(RigidBody& body);

    void step();
    void show(float share);

private:
    struct Simulation;
    struct Solid;
    struct Body;

    Dynamics();

    void mirrorSurroundings();
    void collectContacts();
    void reportContacts();

    std::unique_ptr<Simulation> simulation_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::map<std::uint64_t, std::unique_ptr<Solid>> surroundings_;  ///< by the collider's serial
};

}  // namespace engine
