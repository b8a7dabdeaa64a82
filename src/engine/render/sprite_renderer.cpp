/*
 * Draws a picture as a single quad, spanned by the object's own axes or, for a billboard, by those
 * of the eye. Bounds and quad share halfSize.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer);

Vec2 SpriteRenderer::halfSize() const {
    // A picture of 200 by 100 pixels is 2 by 1 units, so its half is (1, 0.5).
    const Vec2 full = size == Vec2(0) && sprite ? Vec2(sprite->width(), sprite->height()) / PixelsPerUnit : size;
    return full * 0.5f;
}

Bounds SpriteRenderer::bounds() const {
    // A billboard may turn any way, so it reaches half its diagonal along each axis: 5 for a half
    // of (3, 4).
    const Vec3 reach = billboard ? Vec3(glm::length(halfSize())) : Vec3(halfSize(), 0);
    return Bounds{-reach, reach}.transformed(object().worldMatrix());
}

void SpriteRenderer::buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const {
    if (!sprite) return;
    const Object& facing = billboard ? eye : object();
    const Vec2 half = halfSize() * Vec2(object().worldScale());
    addQuad(corners, object().position(), facing.right() * half.x, facing.up() * half.y, color);
}

void SpriteRenderer::fields(Fields& f) {
    EffectRenderer::fields(f);
    ENGINE_FIELDS(f, sprite, color, size, billboard);
}

}  // namespace engine
