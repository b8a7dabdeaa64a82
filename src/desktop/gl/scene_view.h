#pragma once

#include <array>
#include <bitset>

#include "desktop/gl/program.h"
#include "engine/render/camera.h"

namespace engine {
class Light;
struct RenderSettings;
}  // namespace engine

namespace engine::gl {

/// What every pass of one drawing shares: the camera, the light, the air and the colour grade.
///
/// Light is summed in linear terms and a colour is multiplied by its square root, which is close to lighting
/// in linear space and far cheaper. The grade is applied as each pixel is shaded, which saves a pass.
class SceneView {
public:
    static constexpr int MostLamps = 8;
    using LampSet = std::bitset<MostLamps>;
    /// Declares what `apply` sets, with `clearness(point)` for the fog and, for fragments, `graded(color)`.
    static const char* const ShaderLibrary;

    SceneView(const Camera& camera, Vec2 screenSize);

    const Object& eye() const { return camera_.object(); }
    /// Where the air and the light are reckoned from: the camera's `standBack` in front of the eye.
    Vec3 airEye() const { return eye().position() + eye().forward() * camera_.standBack; }
    /// Whether the camera's culling mask lets the component through.
    bool shows(const Component& component) const {
        return camera_.cullingMask & Layers::bit(component.object().layer());
    }
    const Frustum& frustum() const { return frustum_; }
    const Mat4& viewProjection() const { return viewProjection_; }

    /// Toward the sun.
    Vec3 sunward() const { return sunward_; }
    bool hasShadows() const { return hasShadows_; }
    /// Those that light some part of `bounds` that is in view.
    LampSet lampsOn(const Bounds& bounds) const;
    /// What a shader for those lamps defines: LAMPS, their number rounded up to one of a few, and CONES for spots.
    std::string macrosFor(LampSet lamps) const;
    /// What a colour lying in the open at that point is multiplied by.
    Vec3 brightnessAt(Vec3 point) const;

    /// Sets the uniforms of the library.
    void apply(const Program& program, LampSet lamps = {}) const;

private:
    void findSun();
    void findLamps();
    void addLamp(const Light& lamp, float share);
    Vec3 openAirLight() const;
    Mat4 grade() const;

    const Camera& camera_;
    const RenderSettings& settings_;
    Vec2 screenSize_;
    Mat4 viewProjection_;
    Frustum frustum_;
    Vec3 ambient_, sunlight_, sunward_ = Up;
    bool hasShadows_ = false;
    int lampCount_ = 0;
    LampSet spots_;
    std::array<Vec4, MostLamps> lampPlaces_;  ///< position, and 1 / range squared
    std::array<Vec4, MostLamps> lampColors_;
    std::array<Vec4, MostLamps> lampCones_;  ///< dot(xyz, direction from the lamp) + w is the share let through
};

}  // namespace engine::gl
