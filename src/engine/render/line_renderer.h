#pragma once

#include <optional>

#include "engine/render/renderer.h"

namespace engine {

/// A band through a list of points, turned to face the camera.
class LineRenderer final : public EffectRenderer {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = false;  ///< otherwise the points are in the object's space
    float width = 0.05f;
    Color color;
    /// At the last point, when they differ from those at the first.
    std::optional<float> endWidth;
    std::optional<Color> endColor;

    Bounds bounds() const override;
    void buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const override;
    void fields(Fields& f) override;

private:
    Vec3 worldPoint(std::size_t index) const;
};

}  // namespace engine
