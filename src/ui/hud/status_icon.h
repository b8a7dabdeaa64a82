#pragma once

#include <string>

#include "core/config/enums.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// The pooled badge of a condition that the player suffers from. A tap on it explains the condition.
class StatusIcon final : public Component, public IGOPollCacheObject {
public:
    StatusType m_type = StatusType::none;

    static Ref<StatusIcon> create(StatusType t, Ref<Object> parent);
    /// The name of that condition's object.
    static std::string nameOf(StatusType t);
    /// Returns the object to the pool.
    void destroy();

    void started() override;
    void onRecovery() override;

private:
    void onBtnClick();
};

}  // namespace game
