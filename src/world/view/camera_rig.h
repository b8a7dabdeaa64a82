#pragma once

#include "core/config/enums.h"
#include "foundation/prelude.h"

namespace game {

/// What the camera rigs share: they follow the player, shake and kick on game messages, and carry the rain or snow.
class CameraRig : public Component {
public:
    Ref<Object> playerTarget;

    void fields(Fields& f) override;
    void started() override;
    void disabled() override;

protected:
    /// To be added to the rig's position.
    Vec3 mShockPos;

private:
    void onWeatherUpdated();
    void startShock(Routine shock);
    Routine shake(float size, int framecount);
    Routine kick(Vec3 dir, float dis);

    RunningRoutine shock_;
    Ref<Object> m_weatherobject;
    enumWeatherType m_weather = enumWeatherType::sunny;  ///< which the particles were made for
};

}  // namespace game
