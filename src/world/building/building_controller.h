#pragma once

#include <string>
#include <vector>

#include "foundation/pool/go_pool.h"
#include "world/player/head_bar.h"
#include "world/player/role_base.h"

namespace game {

struct BuildingData;

/// A structure or tent that stands in the world. It mirrors its health into its record, and goes back to the
/// pool a moment after it is destroyed.
class BuildingController final : public RoleBase, public IGOPollCacheObject {
public:
    BuildingController();

    int id = 0;
    /// Every enabled building.
    static inline std::vector<Ref<BuildingController>> buildingList;

    /// Makes an instance of a template the building of that record, and its marked parts usable.
    static Ref<BuildingController> createFromObject(Ref<Object> go, const BuildingData& bd);
    /// Gives the object back to the pool; the record stays.
    void destroy();
    static void destroyAll();

    /// On every animator of the building that has such a state.
    void playAnim(std::string_view clip);
    void setTitle(const std::string& s);

    /// The health bar, for a few seconds from now.
    void showHeadBar() { m_headBar.show(*this); }
    void updateHeadBar() { m_headBar.update(*this); }
    void destroyHeadBar() { m_headBar.hide(); }

    void enabled() override;
    void started() override;
    void disabled() override;
    void destroyed() override { destroyHeadBar(); }
    void onUpdate() override;
    void OnDeath() override;
    void OnHurt(int v, Ref<RoleBase> killer) override;
    void onRecovery() override;

private:
    TimedHeadBar m_headBar;
    float deathTime = 0;  ///< seconds until the ruin goes
};

}  // namespace game
