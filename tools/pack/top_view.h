#pragma once

#include <vector>

#include "engine/base/json_value.h"
#include "engine/render/mesh.h"

namespace pack {

/// Draws meshes as seen from straight above, north up, with no display. Several may be used on different threads.
class TopView {
public:
    /// `center` and `size` are the x and z of the world's rectangle; the picture is `height` pixels high.
    TopView(engine::Vec2 center, engine::Vec2 size, int height);

    /// Draws an object of a packed template, and all below it. Throws `ReadError` for one that makes no sense.
    void draw(const engine::JsonValue& object, const engine::Mat4& parent = engine::Mat4(1));
    /// Lit from the north-west, so that what stands on the ground casts a shadow.
    engine::Texture picture() const;

private:
    struct Sample {
        engine::Vec3 color;
        float height = -1000;
    };

    void drawRenderer(const engine::JsonValue& renderer, const engine::Mat4& pose);
    void drawTriangle(const std::array<engine::Vec3, 3>& corners, engine::Vec3 color);
    engine::Vec3 shaded(int x, int y) const;

    engine::Vec2 topLeft_;
    float samplesPerMetre_;
    int width_, height_;  ///< in samples
    std::vector<Sample> samples_;
};

}  // namespace pack
