/*
 * Keeps one geometry, refilled by each draw that has batches, and a set of shader variants from
 * which useProgram picks for each batch.
 */
#pragma once

#include "desktop/gl/program.h"
#include "desktop/gl/texture_cache.h"
#include "engine/ui/draw_list.h"

namespace engine::gl {

/// Draws the interface over the scene.
class InterfacePass {
public:
    InterfacePass();

    void draw(const DrawList& list, Vec2 screenSize, TextureCache& textures);

private:
    void useProgram(const DrawList::Batch& batch, Vec2 screenSize);

    ProgramSet programs_;
    Geometry geometry_;
};

}  // namespace engine::gl
