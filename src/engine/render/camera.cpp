/*
 * Converts between world space and screen pixels and tests boxes against what a matrix shows.
 * Projection to the screen, its inverse, picking rays and the matrix all take the size of the view
 * from `halfView`, so a ray goes through what is drawn at its pixel. Nothing is cached: a change
 * of screen size, field of view or transform counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/base/fields.h"
#include "engine/runtime/application.h"

namespace engine {

ENGINE_COMPONENT(Camera);

// A point is visible while its clip x, y and z lie between -w and w, so each plane is the w row
// plus or minus an axis row and gives a negative result outside. The transpose is needed because
// glm stores columns. The planes are not normalized, so only the sign of a result has meaning, not
// its size.
Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::touches(const Bounds& bounds) const {
    if (bounds.isEmpty()) return false;
    const Vec3 center = bounds.center(), extents = bounds.extents();
    return std::ranges::all_of(planes_, [&](Vec4 plane) {
        // Tests the corner that lies farthest along the plane's normal: if even that one is
        // behind, the whole box is out.
        return glm::dot(Vec3(plane), center) + glm::dot(glm::abs(Vec3(plane)), extents) + plane.w >= 0;
    });
}

Ref<Camera> Camera::main() {
    const auto cameras = live();
    for (Camera* camera : cameras) {
        if (camera->object().tag() == "MainCamera") return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

Vec2 Camera::halfView() const {
    // At least one pixel each way, so that a screen of no height does not divide by zero. The
    // clamp keeps the tangent finite and above zero. At 1600 by 800 and 90 degrees the result is
    // (2, 1).
    const Vec2 screen = glm::max(Application::screenSize(), Vec2(1));
    return Vec2(screen.x / screen.y, 1) * std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) / 2);
}

Vec3 Camera::worldToScreenPoint(Vec3 point) const {
    const Vec3 seen = glm::inverse(object().rotation()) * (point - object().position());
    // A point level with the camera would divide by zero, so it is put at the middle of the
    // screen.
    const Vec2 fromCenter = seen.z == 0 ? Vec2(0) : Vec2(seen) / (halfView() * seen.z);
    return {(fromCenter + 1.0f) * 0.5f * Application::screenSize(), seen.z};
}

std::optional<Area> Camera::screenAreaOf(const Bounds& box) const {
    if (box.isEmpty()) return std::nullopt;
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 seen = worldToScreenPoint(box.corner(corner));
        // One corner level with or behind the camera spoils the rectangle, since dividing by its z
        // flips it or has no meaning.
        if (seen.z <= 0) return std::nullopt;
        area = {glm::min(area.min, Vec2(seen)), glm::max(area.max, Vec2(seen))};
    }
    return area;
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPointAndDistance) const {
    const Vec2 fromCenter = Vec2(screenPointAndDistance) / glm::max(Application::screenSize(), Vec2(1)) * 2.0f - 1.0f;
    return object().position() + object().rotation() * (Vec3(fromCenter * halfView(), 1) * screenPointAndDistance.z);
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    // Both points lie on one line through the camera's position, so the direction also holds for
    // the start on the near plane.
    return {screenToWorldPoint({screenPoint, nearClip}),
            normalized(screenToWorldPoint({screenPoint, farClip}) - object().position())};
}

Mat4 Camera::viewProjection() const {
    const Vec2 half = halfView() * nearClip;
    // Moves the world first and turns it second. Depth runs from -1 to 1, as `Frustum` expects of
    // its near plane.
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip) *
           glm::translate(glm::mat4_cast(glm::inverse(object().rotation())), -object().position());
}

void Camera::fields(Fields& f) {
    std::vector<std::string> hiddenLayers;
    ENGINE_FIELDS(f, fieldOfView, nearClip, farClip, standBack, hiddenLayers);
    for (const std::string& name : hiddenLayers) cullingMask &= ~Layers::mask({name});
}

}  // namespace engine
