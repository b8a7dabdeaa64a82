/*
 * Keeps a building's place twice, as vectors for play and as the arrays that fields lists, so save
 * must run before writing and loaded after reading.
 */
#include "core/state/building_data.h"

#include "core/config/game_config.h"

namespace game {

const BuildInfo* BuildingData::buildInfo() const {
    // An itemDef of -12 leads to build row 12.
    return isStatic() ? GameConfig::getBuildInfo(safeSub(0, itemDef)) : nullptr;
}

void BuildingData::save() {
    _position = {position.x, position.y, position.z};
    _rotation = {rotation.x, rotation.y, rotation.z};
}

void BuildingData::loaded() {
    position = {_position[0], _position[1], _position[2]};
    rotation = {_rotation[0], _rotation[1], _rotation[2]};
}

void BuildingData::fields(Fields& f) { ENGINE_FIELDS(f, id, src, itemDef, hp, owner, mapid, _position, _rotation); }

}  // namespace game
