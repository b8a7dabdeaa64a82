#pragma once

#include "world/creatures/monster_base.h"

namespace game {

struct Monster {
    /// A creature of the class that its row calls for. Empty without a row or a template.
    static Ref<MonsterBase> create(int defid, Vec3 position, Quat rotation);
    static Ref<MonsterBase> create(const MonInfo* info, Vec3 position, Quat rotation);
};

}  // namespace game
