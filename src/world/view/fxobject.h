#pragma once

#include <string>

#include "foundation/pool/go_pool.h"

namespace game {

/// An effect that plays its particles once and then goes back to the pool.
class fxobject final : public Component, public IGOPollCacheObject {
public:
    /// Empty when the template is missing.
    static Ref<fxobject> create(const std::string& fxpath, Vec3 pos, Quat rotation, Ref<Object> parent = {});

    void onRecovery() override { destroy(this); }
    void started() override;
};

}  // namespace game
