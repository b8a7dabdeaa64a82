#include "desktop/gl/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/environment.h"

namespace engine::gl {

namespace {
// Shares of the shadow distance.
constexpr float CenterAhead = 0.4f, Radius = 0.6f, DepthToSun = 1.5f, DepthAway = 1.0f;
}  // namespace

ShadowMap::ShadowMap(int side) : side_(side) {
    bindTexture();
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, side, side);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depths_, 0);
    const GLenum noColor = GL_NONE;
    glDrawBuffers(1, &noColor);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::aim(const SceneView& view) {
    const float distance = RenderSettings::current().shadowDistance, radius = distance * Radius;
    texelSize_ = 2 * radius / static_cast<float>(side_);

    // Part of the way ahead is level, since a camera that looks down sees more ground beyond its centre than before it.
    const Vec3 ahead = mix(view.eye().forward(), normalized(flat(view.eye().forward())), 0.3f);
    const Quat toSunSpace = glm::inverse(lookRotation(-view.sunward(), view.sunward().y > 0.99f ? Forward : Up));
    const Vec3 center = toSunSpace * (view.airEye() + ahead * (distance * CenterAhead));
    // Moving by whole texels keeps the edges of shadows from crawling as the camera moves.
    const Vec3 snapped = glm::round(center / texelSize_) * texelSize_;
    viewProjection_ = glm::orthoLH_NO(-radius, radius, -radius, radius, -distance * DepthToSun, distance * DepthAway) *
                      glm::translate(Mat4(1), -snapped) * glm::mat4_cast(toSunSpace);
}

void ShadowMap::beginDrawing() const {
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, side_, side_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
