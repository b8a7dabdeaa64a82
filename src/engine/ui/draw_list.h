#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Material;

/// The interface of one frame as triangles, back to front: all that the toolkit hands the renderer.
struct DrawList {
    struct Vertex {
        Vec2 position;  ///< a screen point
        Vec2 uv;
        Texture::Pixel color;  ///< multiplies the texture
    };
    /// A run of triangles that can be drawn with one call.
    struct Batch {
        std::shared_ptr<Texture> texture;    ///< null draws plain colour
        std::shared_ptr<Material> material;  ///< null for ordinary alpha blending
        Vec4 clip;                           ///< left, bottom, right and top of the screen area it may touch
        std::uint32_t firstIndex = 0, indexCount = 0;
        /// For a material, which measures in the units of its image's rectangle: the screen point of that
        /// rectangle's centre, and the pixels in one unit.
        Vec2 origin;
        float pixelsPerUnit = 1;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

/// Replaces the list's content with every live canvas as last laid out.
void drawInterface(DrawList& list);

}  // namespace engine
