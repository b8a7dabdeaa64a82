#pragma once

#include <array>
#include <string>

#include "engine/base/fields.h"

namespace game {

struct BuildInfo;

/// A built structure, or a tent that was put down.
struct BuildingData {
    int id = 0;
    int src = 0;      ///< number of the object template that shows it
    int itemDef = 0;  ///< minus the build row's id, or the tent's item
    int hp = 0;
    std::string owner;
    int mapid = 0;
    std::array<float, 3> _position{}, _rotation{};  ///< as saved
    engine::Vec3 position, rotation;                ///< the working copy

    /// A built structure rather than a tent.
    bool isStatic() const { return itemDef < 0; }
    /// A built structure's row; null for a tent.
    const BuildInfo* buildInfo() const;

    /// Copies the working place into the saved one, before the record is written.
    void save();
    /// The reverse, after it was read.
    void loaded();

    void fields(engine::Fields& f);
};

}  // namespace game
