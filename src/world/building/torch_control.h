#pragma once

#include "foundation/pool/go_pool.h"

namespace game {

/// Destroys the building of its object once that has burnt for the time that its recipe gives.
class TorchControl final : public Component, public IGOPollCacheObject {
public:
    void updateState();

    void onRecovery() override { destroy(this); }
    void frame() override;

private:
    float updt = 0;  ///< seconds since the last check
};

}  // namespace game
