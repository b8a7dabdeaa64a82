/*
 * Creates pets at full health and works out when and what they eat. The maximum is recomputed at
 * each call, so a changed game option moves the eating threshold, while `hp` stays as stored.
 */
#include "core/state/pet_data.h"

#include <algorithm>
#include <cmath>

#include "core/state/game_data.h"

namespace game {

// `maxhp()` reads `def`, so `def` must stay declared before `hp` in the struct.
PetData::PetData(int id, int def) : id(id), def(def), maxWeight(GameConfig::PetMaxWeight), hp(maxhp()) {}

PetData::PetData(int def) : PetData(GameData::inst().getNewItemSn(), def) {}

int PetData::maxhp() const {
    const MonInfo* row = GameConfig::getMonsterInfo(def);
    if (!row) return 1;
    return roundToInt(GameData::inst().getGameOptionValue(GameOptionType::mon_life) * static_cast<float>(row->hp));
}

bool PetData::heals(const ItemPtr& stack) {
    return stack && stack->count > 0 && stack->info() && stack->info()->canAddHP();
}

ItemPtr PetData::nextMeal() const {
    const auto found = std::ranges::find_if(mItems, heals);
    return found == mItems.end() ? nullptr : *found;
}

// Rounded down: a share of 0.3 of 85 is 25.5, so the pet eats at 25 or less.
int PetData::eatsAt() const { return static_cast<int>(std::floor(GameConfig::PetLowHP * static_cast<float>(maxhp()))); }

void PetData::setPos(Vec3 position) {
    x = position.x;
    y = position.y;
    z = position.z;
}

void PetData::fields(Fields& f) {
    ENGINE_FIELDS(f, id, def, maxWeight, hp, ai, task, taskTime, x, y, z, mapObjSN, map, optype, mItems);
    f.computed("maxhp", maxhp());
}

}  // namespace game
