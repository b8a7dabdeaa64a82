#pragma once

#include "desktop/gl/objects.h"
#include "desktop/gl/scene_view.h"

namespace engine::gl {

/// The depths that the sun sees, over the part of the world in front of the camera.
class ShadowMap {
public:
    explicit ShadowMap(int side);

    /// Centres it on what the view shows.
    void aim(const SceneView& view);
    const Mat4& viewProjection() const { return viewProjection_; }
    /// The width of one texel in the world.
    float texelSize() const { return texelSize_; }
    int side() const { return side_; }

    /// Makes it the cleared target of what is drawn next.
    void beginDrawing() const;
    void bindTexture() const { glBindTexture(GL_TEXTURE_2D, depths_); }

private:
    int side_;
    TextureName depths_;
    FramebufferName target_;
    Mat4 viewProjection_{1};
    float texelSize_ = 0;
};

}  // namespace engine::gl
