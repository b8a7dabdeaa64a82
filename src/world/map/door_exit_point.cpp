/*
 * Lists the players whose colliders are in the trigger volume and, while `opened` is false, sets
 * them all back at the object's own position whenever `updateLimitArea` is called.
 */
#include "world/map/door_exit_point.h"

#include <algorithm>

#include "world/map/operation_icon_control.h"
#include "world/player/role_base.h"

namespace game {

void DoorExitPoint::updateLimitArea() {
    if (opened) return;
    for (Ref<RoleBase> player : enterPlayers) {
        if (player) player->object().setPosition(object().position());
    }
}

void DoorExitPoint::triggerEntered(Collider& other) {
    if (!isPlayer(other)) return;
    if (const Ref<RoleBase> player = other.object().get<RoleBase>()) enterPlayers.push_back(player);
}

void DoorExitPoint::triggerExited(Collider& other) {
    if (!isPlayer(other)) return;
    // Takes out one entry only, so a player with two colliders inside stays listed until both have
    // left.
    const auto entry = std::ranges::find(enterPlayers, other.object().get<RoleBase>());
    if (entry != enterPlayers.end()) enterPlayers.erase(entry);
}

}  // namespace game
