#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/render/live_list.h"
#include "engine/runtime/object.h"

namespace engine {

/// The light and air of a scene. The sky and the fog are lit like everything else, so they darken with the
/// ambient colour and the sun.
struct RenderSettings {
    /// Those of the newest live `Environment`; without one, a set that starts with the defaults.
    static RenderSettings& current();

    Color ambientSkyColor = Color::rgb(0x66707f);
    /// Always added to the ambient light: it keeps a night readable.
    Color moonColor = Color::rgb(0x091129);
    Color skyColor = Color::rgb(0x7fa3c4);
    Color fogColor = Color::rgb(0xb9c4c6);
    bool fog = true;
    /// At distance d, exp(-(density * d)^2) of a colour is left.
    float fogDensity = 0.012f;
    /// Scales the gleam of shiny shapes.
    float reflectionIntensity = 1;
    /// How far from the camera the sun's shadows reach.
    float shadowDistance = 36;

    void fields(Fields& f) {
        ENGINE_FIELDS(f, ambientSkyColor, moonColor, skyColor, fog, fogColor, fogDensity, reflectionIntensity,
                      shadowDistance);
    }
};

/// Gives its scene the render settings.
class Environment final : public Listed<Environment, Component> {
public:
    RenderSettings settings;

    void fields(Fields& f) override { settings.fields(f); }
};

/// A colour grade for the scene, not for the interface: an ".asset".
class VolumeProfile final : public DocumentAsset {
public:
    float exposure = 1, contrast = 1, saturation = 1;
    Color tint;           ///< multiplies every colour
    Color lift{0, 0, 0};  ///< what black becomes
    float vignette = 0;   ///< how much darker the corners are, 0 to 1

    void fields(Fields& f) override { ENGINE_FIELDS(f, exposure, contrast, saturation, tint, lift, vignette); }
};

/// The post-processing volume: the newest live one with a profile grades the whole scene.
class PostVolume final : public Listed<PostVolume, Component> {
public:
    /// A neutral one when no volume has any.
    static const VolumeProfile& currentProfile();

    std::shared_ptr<VolumeProfile> profile;

    void fields(Fields& f) override { ENGINE_FIELDS(f, profile); }
};

}  // namespace engine
