#pragma once

#include <vector>

#include "foundation/pool/go_pool.h"

namespace game {

class RoleBase;

/// The area behind a timed door, which is its object's trigger volume, and the way out, which is its position.
class DoorExitPoint final : public Component, public IGOPollCacheObject {
public:
    bool opened = false;

    /// Puts the players who are in a closed area outside.
    void updateLimitArea();

    void onRecovery() override { destroy(this); }
    void triggerEntered(Collider& other) override;
    void triggerExited(Collider& other) override;

private:
    std::vector<Ref<RoleBase>> enterPlayers;  ///< once for each collider
};

}  // namespace game
