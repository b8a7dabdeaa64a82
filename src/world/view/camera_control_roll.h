#pragma once

#include "engine/render/camera.h"
#include "world/view/camera_rig.h"

namespace game {

/// The main camera's rig. It sits on the player and carries the yaw; the camera is its child, behind and above.
/// While the player rides, it turns with the motorbike, and keeps that way when he gets off.
class CameraControlRoll final : public CameraRig {
public:
    /// Empty when the scene has none.
    static Ref<CameraControlRoll> inst();

    Ref<Camera> mCamera;

    /// Turns the view by a horizontal drag.
    void slider(float d);
    /// Turns the view back to where it began, over a second.
    void Reset();
    /// The camera's offset at the view height that the player chose.
    static Vec3 camaraPos();

    void created() override;
    void started() override;
    void afterFrame() override;

private:
    /// At once, as a new rig stands.
    void goHome();
    void onGetOn();
    void onGetOff();
    void followRide();
    void blendAfterRide();
    /// Answers the share of the blend that is done.
    float advanceBlend();
    void placeCamera(Vec3 offset);

    static inline Ref<CameraControlRoll> _inst;
    bool m_motorOn = false;
    Vec3 m_motorGetOnDir;      ///< the rig's Euler angles when the player got on
    float m_motorGetOnTm = 0;  ///< seconds left of the blend at getting on or off
};

}  // namespace game
