#pragma once

#include <optional>

#include "engine/physics/rigid_body.h"
#include "foundation/audio/audio_manage.h"
#include "world/player/anim_base.h"

namespace game {

class OperationIconControl;
class PlayerControl;

/// The player's rides: turns a parked motorbike into a driven body, and parks it again. The player adds it to
/// himself.
class PlayerRideControl final : public Component {
public:
    /// The map-object row of the bike last ridden.
    int rideObjId = 0;

    /// Empty when not riding.
    Ref<Object> bike() const;
    bool lightOpened() const;
    void setLightOpened(bool on);
    /// Stops and places the bike, if one is ridden.
    void setMotorPosAndRotate(Vec3 pos, Vec3 angles);
    /// Whether something solid stands just before the front wheel.
    bool forwardCheck() const;
    /// Ends a ride at once, where it is.
    void onDeath();
    /// The same, when the player is set up anew. The bike is parked only if the game's state still has it ridden.
    void reset();

    void started() override;
    void frame() override;
    void destroyed() override;

private:
    // Getting on and off (player_ride_control.cpp).
    void enterState_motorGeton();
    bool mount(const OperationIconControl& parked);
    void takeOver(Ref<Object> bike);
    void holdStill();
    void followModel();
    void onAnimClipEnd();
    void onMessageGetOff(int side);
    void onOff(bool isdestory);
    void park();

    // Driving (player_ride_driving.cpp).
    static int inputDir();
    void drive();
    /// Whether the bike went anywhere since the frame before.
    bool hasMoved();
    void updateFuel();
    void idle();
    void update_forward();
    void update_backup();
    /// Turns the bike about its own up axis while a key or a button is held, at the turning rate: the way the
    /// handlebar points, with the bike and not with the view, so the same key does the same whatever the view.
    void steer(int direction);
    Vec3 cruise(float speed) const;
    /// How steeply to climb, or sink, to follow the ground; empty before a step that is too high.
    std::optional<float> groundCheck() const;
    void pushMonsters();
    void playEngine(bool running);
    void stopEngine();

    Ref<PlayerControl> mPlayer;
    Ref<MotorbikeAnimator> mMotorAnim;
    Ref<RigidBody> mMotorRigidboby;
    float velocityTime = 0;     ///< the share of full speed reached
    float forwardPoint = 0.7f;  ///< from the bike's origin to its front
    Vec3 lastPosition;          ///< of the bike, at the frame before
    /// Where the bike came to a stand on the ground with no button held; it stays there until it is driven again.
    std::optional<Vec3> standing;
    bool oilLow = false;
    float oilEffectTm = 0;  ///< seconds until the dry engine coughs again
    int effectRun = AudioManage::NoChannel, effectIdle = AudioManage::NoChannel;
};

}  // namespace game
