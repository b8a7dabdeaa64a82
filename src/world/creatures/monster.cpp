/*
 * Picks the class of a new creature from its row: guards and plants have their own, and every
 * other kind, hunters and beasts alike, becomes a MonsterObject.
 */
#include "world/creatures/monster.h"

#include "core/config/game_config.h"
#include "world/creatures/guard_object.h"
#include "world/creatures/monster_object.h"
#include "world/creatures/plant_object.h"

namespace game {

Ref<MonsterBase> Monster::create(int defid, Vec3 position, Quat rotation) {
    return create(GameConfig::getMonsterInfo(defid), position, rotation);
}

Ref<MonsterBase> Monster::create(const MonInfo* info, Vec3 position, Quat rotation) {
    // An id without a row ends here too, as an empty reference.
    if (!info) return {};
    switch (info->MonAI) {
        case MonsterAI::GUARD: return GuardObject::create(info, position, rotation);
        case MonsterAI::PLANT: return PlantObject::create(info, position, rotation);
        default: return MonsterObject::create(info, position, rotation);
    }
}

}  // namespace game
