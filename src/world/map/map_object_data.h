#pragma once

#include "foundation/prelude.h"

namespace game {

enum class MapDataType : int { None, MONGENDATA, NPCDATA, OBJDATA, BUILDING, MONSTER, NPC, PLAYER };

/// What an object's template may say of itself, for tools. The game does not read it.
class MapObjectData final : public Component {
public:
    int id = ++lastID;
    MapDataType dataType = MapDataType::None;
    Vec3 pos, dir;
    int state = 0;
    Ref<Object> go;

    void fields(Fields& f) override;

private:
    static inline int lastID = 0;
};

/// A mark that an object's template may carry. It does nothing.
class IMapGridActive final : public Component {};

}  // namespace game
