#pragma once

#include <vector>

#include "desktop/gl/program.h"
#include "desktop/gl/scene_view.h"
#include "desktop/gl/texture_cache.h"
#include "engine/render/renderer.h"

namespace engine::gl {

/// Draws sprites, lines and particles from far to near, neighbours that look alike in one call.
class EffectPass {
public:
    EffectPass();

    void draw(const SceneView& view, TextureCache& textures);

private:
    struct Look {
        std::shared_ptr<Texture> texture;
        bool additive, onTop;

        bool operator==(const Look&) const = default;
    };
    struct Run {
        Look look;
        std::size_t firstQuad, quadCount;
    };

    std::vector<Run> buildRuns(const SceneView& view);

    ProgramSet programs_;
    Geometry geometry_;
    std::vector<EffectVertex> corners_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine::gl
