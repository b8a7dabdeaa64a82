/*
 * Paints one frame in a fixed order: shadows for the main camera, then opaque meshes, sky, blended
 * meshes and effects, and last the interface on top. Without a main camera the interface goes onto
 * black.
 */
#include "desktop/gl/frame_painter.h"

#include <optional>

namespace engine::gl {

int FramePainter::paint(int width, int height) {
    const Vec2 screenSize(width, height);
    glDisable(GL_DITHER);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear and the shadow drawing obey this mask, and paintScene turns it off for the sky and
    // what follows.
    glDepthMask(GL_TRUE);

    std::optional<SceneView> view;
    if (Ref<Camera> camera = Camera::main()) meshes_.prepare(view.emplace(*camera, screenSize));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view) paintScene(*view);

    drawInterface(drawList_);
    interface_.draw(drawList_, screenSize, textures_);
    textures_.sweep();
    return Geometry::takeDrawCalls();
}

void FramePainter::paintScene(const SceneView& view) {
    meshes_.drawOpaque(view);
    glDepthMask(GL_FALSE);
    sky_.draw(view);
    glEnable(GL_BLEND);
    meshes_.drawBlended(view);
    effects_.draw(view, textures_);
}

}  // namespace engine::gl
