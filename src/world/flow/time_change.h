#pragma once

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "foundation/prelude.h"

namespace game {

/// On a map's sun: turns and dims it, with the ambient light and the fog, by the time of day. What the scene
/// has when the component is added is noon.
class TimeChange final : public Component {
public:
    /// Whether the sun stands above the horizon at that minute of game time: from 6:00 until 18:00.
    static bool isSunUp(int gametimemin);

    void change(int gametimemin);

    void created() override;

private:
    Ref<Light> mLight;
    Quat mRotate;
    float mLightIntensity = 1;
    RenderSettings noon_;
};

}  // namespace game
