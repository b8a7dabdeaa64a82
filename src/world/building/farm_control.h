#pragma once

#include <map>

#include "foundation/pool/go_pool.h"

namespace game {

class PlantBar;

/// Shows what grows in a farm plot: the crop's model at its stage, and a bar with its needs.
class FarmControl final : public Component, public IGOPollCacheObject {
public:
    int farmId = 0;  ///< the building's id; read when the plot starts

    /// The enabled plot that first took that id, or empty.
    static Ref<FarmControl> getFarm(int id);

    /// Brings the model and the bar in line with the plot's record.
    void updateState();
    /// Replaces the bar by a new one.
    void showBar();
    void destroyBar();

    void onRecovery() override;
    void started() override;
    void afterFrame() override;
    void disabled() override;
    void triggerEntered(Collider& other) override;
    void triggerExited(Collider& other) override;

private:
    void destroyPlant();

    static inline std::map<int, Ref<FarmControl>> farms;
    Ref<Object> m_plantObj;
    Ref<PlantBar> m_bar;
};

}  // namespace game
