#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "foundation/singleton.h"

namespace game {

class SpritePool : public SingleInstance<SpritePool> {
public:
    /// The picture at a path below the content root; null when there is none.
    static std::shared_ptr<Texture> GetSprite(const std::string& path);
};

}  // namespace game
