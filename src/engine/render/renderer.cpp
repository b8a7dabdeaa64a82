/*
 * Spans a quad from its centre by two half extents, starting at the top left and going round by
 * the right, with v growing downward.
 */
#include "engine/render/renderer.h"

namespace engine {

void EffectRenderer::addQuad(std::vector<EffectVertex>& corners, Vec3 center, Vec3 across, Vec3 up, Color color) {
    const auto pixel = Texture::Pixel::of(color);
    corners.push_back({center - across + up, {0, 0}, pixel});
    corners.push_back({center + across + up, {1, 0}, pixel});
    corners.push_back({center + across - up, {1, 1}, pixel});
    corners.push_back({center - across - up, {0, 1}, pixel});
}

}  // namespace engine
