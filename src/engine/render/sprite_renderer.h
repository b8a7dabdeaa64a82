#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// A picture in its object's xy plane, centred on it and visible from both sides.
class SpriteRenderer final : public EffectRenderer {
public:
    static constexpr float PixelsPerUnit = 100;

    std::shared_ptr<Texture> sprite;  ///< nothing is drawn without one
    Color color;
    Vec2 size;               ///< zero takes the picture's own, at `PixelsPerUnit`
    bool billboard = false;  ///< faces the screen, whatever the object's rotation

    Bounds bounds() const override;
    void buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const override;
    std::shared_ptr<Texture> texture() const override { return sprite; }
    void fields(Fields& f) override;

private:
    Vec2 halfSize() const;
};

}  // namespace engine
