#pragma once

#include "engine/render/camera.h"

namespace test {

/// Where the main camera's ray through a screen point meets level ground at that height.
inline engine::Vec3 groundAt(engine::Vec2 screenPoint, float height) {
    const engine::Ray ray = engine::Camera::main()->screenPointToRay(screenPoint);
    return ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
}

}  // namespace test
