#pragma once

#include <array>
#include <optional>

#include "engine/base/area.h"
#include "engine/base/bounds.h"
#include "engine/render/live_list.h"
#include "engine/runtime/object.h"

namespace engine {

/// The part of space that a view-projection matrix shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May answer true for a box just outside a corner; never false for one that is partly inside.
    bool touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes_;
};

/// A perspective view along its object's forward direction, filling the screen.
class Camera final : public Listed<Camera, Component> {
public:
    /// The one that is drawn: the first live camera tagged "MainCamera", or else the first live one, or empty.
    static Ref<Camera> main();

    float fieldOfView = 60;  ///< vertical, in degrees
    float nearClip = 0.3f, farClip = 150;
    /// How much farther off this camera stands than the nearer view that the scene's air and light were made for.
    /// Fog thickens, shadows are centred and lamps are chosen from this far in front of it, so that a longer lens
    /// from farther off sees the same air and light round what it watches.
    float standBack = 0;
    /// Renderers on other layers are not drawn. A template lists the others by name, as `hiddenLayers`.
    LayerMask cullingMask = AllLayers;

    /// x and y are a screen point; z is the distance in front of the camera, negative behind it.
    Vec3 worldToScreenPoint(Vec3 point) const;
    /// The upright rectangle of the screen, in pixels, over which the box is drawn; none while a corner of it lies
    /// behind the camera, or the box is empty.
    std::optional<Area> screenAreaOf(const Bounds& box) const;
    Vec3 screenToWorldPoint(Vec3 screenPointAndDistance) const;
    /// Starts on the near plane.
    Ray screenPointToRay(Vec2 screenPoint) const;
    Mat4 viewProjection() const;

    void fields(Fields& f) override;

private:
    /// Half the width and height of the view, one unit in front of the camera.
    Vec2 halfView() const;
};

}  // namespace engine
