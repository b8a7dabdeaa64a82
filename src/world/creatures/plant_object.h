#pragma once

#include "world/creatures/monster_base.h"

namespace game {

/// A plant to harvest or cut down. Its harvest is rolled once, and offered by the interaction point on the child
/// that has an `OperationIconSet`.
class PlantObject final : public MonsterBase {
public:
    static Ref<PlantObject> create(int defid, Vec3 position, Quat rotation);
    static Ref<PlantObject> create(const MonInfo* info, Vec3 position, Quat rotation);

    void OnMiss() override {}
    /// Cut down or picked, it leaves nothing to pick: its interaction point goes with its looks.
    void OnDeath() override;

private:
    EnumMonState stateWhenDead() const override { return state; }
    void Think() override { checkAbandoned(); }
    Routine settle() override;
};

}  // namespace game
