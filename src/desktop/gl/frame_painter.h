#pragma once

#include "desktop/gl/effect_pass.h"
#include "desktop/gl/interface_pass.h"
#include "desktop/gl/mesh_pass.h"
#include "desktop/gl/sky_pass.h"

namespace engine::gl {

/// Draws whole frames into the context's own framebuffer: what the main camera sees, then the interface.
class FramePainter {
public:
    /// `fine` spends more on looks, as a graphics processor can afford to.
    explicit FramePainter(bool fine) : meshes_(fine) {}

    /// Answers the number of draw calls.
    int paint(int width, int height);

private:
    void paintScene(const SceneView& view);

    TextureCache textures_;
    MeshPass meshes_;
    SkyPass sky_;
    EffectPass effects_;
    InterfacePass interface_;
    DrawList drawList_;
};

}  // namespace engine::gl
