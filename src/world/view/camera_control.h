#pragma once

#include "world/view/camera_rig.h"

namespace game {

/// A rig with two fixed views of the player, one for the open air and one under a roof. The scene's objects
/// "CameraPos0" and "CameraPos1" show where it stands for each.
class CameraControl final : public CameraRig {
public:
    void started() override;
    void afterFrame() override;

private:
    struct View {
        Vec3 offset, angles;
    };

    View viewFrom(std::string_view marker) const;
    void watchRoofs(bool watch);
    void setUnder(bool under);

    View open_, under_;
    bool isUnder = false;
    float mMovingTime = 0;  ///< seconds left of the blend
};

}  // namespace game
