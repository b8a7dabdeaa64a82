#pragma once

#include <memory>
#include <unordered_map>

#include "desktop/gl/objects.h"
#include "engine/render/texture.h"

namespace engine::gl {

/// The device's copies of textures. They hold premultiplied alpha, so that filtering leaves no dark fringes.
class TextureCache {
public:
    /// Copies the pixels first when they changed.
    void bind(const std::shared_ptr<Texture>& texture);
    /// Frees the copies of textures that are gone.
    void sweep();

private:
    struct Copy {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        glm::ivec2 size;
        TextureName name;
    };

    std::unordered_map<const Texture*, Copy> copies_;
};

}  // namespace engine::gl
