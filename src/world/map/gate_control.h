#pragma once

#include "foundation/pool/go_pool.h"

namespace game {

class OperationIconControl;

/// Marks a passage to another map, which works through its interaction point.
class GateControl final : public Component, public IGOPollCacheObject {
public:
    Ref<OperationIconControl> ctl;

    void onRecovery() override { destroy(this); }
    void started() override;
};

}  // namespace game
