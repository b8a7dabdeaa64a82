#pragma once

#include "engine/base/fields.h"
#include "engine/render/live_list.h"
#include "engine/runtime/object.h"

namespace engine {

enum class LightType : int { Point, Spot, Directional };
ENGINE_ENUM(LightType, {"point", LightType::Point}, {"spot", LightType::Spot}, {"directional", LightType::Directional})

/// The sun or a lamp; switch it with `setEnabled`. Spots and the sun shine along their object's forward direction.
/// The first live directional light is the sun, and only it casts shadows.
class Light final : public Listed<Light, Component> {
public:
    LightType type = LightType::Point;
    Color color;
    float intensity = 1;
    float range = 8;
    float spotAngle = 60;  ///< the whole opening, in degrees
    float flicker = 0;     ///< the share of the intensity that wavers, as a flame's does
    bool shadows = true;

    /// The intensity at this moment, with the flicker.
    float currentIntensity() const;

    void fields(Fields& f) override { ENGINE_FIELDS(f, type, color, intensity, range, spotAngle, flicker, shadows); }
};

}  // namespace engine
