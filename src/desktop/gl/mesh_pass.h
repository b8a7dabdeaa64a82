#pragma once

#include "desktop/gl/mesh_batches.h"
#include "desktop/gl/program.h"
#include "desktop/gl/shadow_map.h"

namespace engine::gl {

/// Draws the meshes of a view, in three steps between which the caller may draw other things.
class MeshPass {
public:
    /// `fine` spends more on shadows.
    explicit MeshPass(bool fine);

    /// Gathers the scene and draws its shadows. Leaves another framebuffer bound.
    void prepare(const SceneView& view);
    void drawOpaque(const SceneView& view);
    /// See-through meshes and highlights.
    void drawBlended(const SceneView& view);

private:
    void drawLit(MeshBatches::Stage stage, const SceneView& view);
    void useLitProgram(const SceneView& view, SceneView::LampSet lamps);

    bool fine_;
    MeshBatches batches_;
    ShadowMap shadowMap_;
    ProgramSet depthPrograms_, litPrograms_, highlightPrograms_;
};

}  // namespace engine::gl
