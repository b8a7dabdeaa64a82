#include <algorithm>
#include <array>

#include "core/state/game_data.h"
#include "engine/physics/physics.h"
#include "engine/runtime/input.h"
#include "foundation/object_helper.h"
#include "ui/framework/button_ex.h"
#include "world/creatures/monster_object.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"
#include "world/player/player_ride_control.h"

namespace game {

namespace {

constexpr float TurnRate = 45;    ///< degrees a second
constexpr float RampRate = 0.5f;  ///< share of full speed gained in a second
constexpr float Braking = 14;     ///< speed lost in a second with no button held

constexpr float EmptyTank = 0.01f, DryShare = 0.2f, StallInterval = 3;
/// Below this the bike counts as standing, however hard it is driven: pressed against a wall it burns nothing.
constexpr float MovingSpeed = 0.2f;

constexpr float ProbeHeight = 0.5f, ProbeLength = 1;
/// Of the bike's front length: how far ahead the ground is probed, and the highest step there.
constexpr float ProbeShare = 0.03f;
constexpr float LevelTolerance = 0.05f;
constexpr float Falling = -1, ClimbGain = 2, VerticalSpeed = 3;
/// Of the speed along the ground: how hard a bike on level ground is held down to it. So held, it slides along what it
/// meets and climbs no face steeper than 60 degrees, such as the rounded side of drums or a stump.
constexpr float GroundHold = 0.58f;

constexpr float FeelerHeight = 0.3f, FeelerLength = 0.3f;

constexpr Vec3 ShoveHalfSize{0.2f, 0.5f, 0.1f};
constexpr float ShoveSetback = 0.5f, ShoveReach = 0.4f;
constexpr int ShoveSpread = 90;

Vec3 heldDown(Vec3 along) { return along - Up * GroundHold * glm::length(along); }

bool isHeld(Ref<ButtonEx> button) { return button && button->isPressDown(); }

/// 1, -1 or 0, from a keyboard axis and the two buttons that stand for it.
int axisOf(float keys, Ref<ButtonEx> positive, Ref<ButtonEx> negative) {
    if (keys > 0 || isHeld(positive)) return 1;
    return keys < 0 || isHeld(negative) ? -1 : 0;
}

void silence(int& channel) {
    if (channel != AudioManage::NoChannel) AudioManage::stopAudioEffect(channel);
    channel = AudioManage::NoChannel;
}

}  // namespace

int PlayerRideControl::inputDir() {
    return axisOf(Input::axes().x, PlayerInput::m_motor_right, PlayerInput::m_motor_left);
}

void PlayerRideControl::drive() {
    if (mMotorRigidboby->isKinematic()) mMotorRigidboby->setKinematic(false);
    updateFuel();
    velocityTime = std::min(1.0f, velocityTime + Time::delta() * RampRate);

    const int throttle = axisOf(Input::axes().y, PlayerInput::m_motor_up, PlayerInput::m_motor_down);
    const int steering = inputDir();
    const bool moved = hasMoved();
    if (throttle == 0) {
        idle();
    } else {
        standing.reset();
        // Backing, the handlebar turned right swings the tail to the right and the front to the left.
        steer(throttle * steering);
        throttle > 0 ? update_forward() : update_backup();
        if (moved) GameData::inst().rideMove(Time::delta());
    }
    playEngine(throttle != 0);

    mPlayer->Anim()->setParam("motorbike_dir", steering);
    mMotorAnim->setParam("rotate", steering);
    object().setRotation(bike()->rotation());
    object().setPosition(bike()->position());
}

bool PlayerRideControl::hasMoved() {
    const Vec3 now = bike()->position();
    const float distance = glm::length(flat(now - lastPosition));
    lastPosition = now;
    return distance > MovingSpeed * Time::delta();
}

void PlayerRideControl::updateFuel() {
    oilLow = GameData::inst().rideOil() < EmptyTank;
    if (!oilLow) return;
    oilEffectTm -= Time::delta();
    if (oilEffectTm > 0) return;
    oilEffectTm = StallInterval;
    stopEngine();
    AudioManage::playAudioEffect("motershutdown");
}

void PlayerRideControl::idle() {
    mPlayer->setAnimState(EPS_MOTORBIKE_IDLE);
    mMotorAnim->setState(MotorbikeAnimator::Standing);
    velocityTime = 0;
    const Vec3 velocity = mMotorRigidboby->velocity();
    const Vec3 braked = moveTowards(velocity, Up * std::min(velocity.y, 0.0f), Braking * Time::delta());
    // The body has no friction, and would creep down a slope.
    if (!standing && glm::length(flat(braked)) < MovingSpeed && groundCheck() != Falling) standing = bike()->position();
    if (standing) {
        mMotorRigidboby->setVelocity({});
        bike()->setPosition(*standing);
    } else {
        mMotorRigidboby->setVelocity(braked);
    }
}

void PlayerRideControl::steer(int direction) {
    if (direction == 0) return;
    bike()->setRotation(bike()->rotation() * turnAbout(Up, TurnRate * static_cast<float>(direction) * Time::delta()));
}

Vec3 PlayerRideControl::cruise(float speed) const { return bike()->forward() * speed * (oilLow ? DryShare : 1); }

void PlayerRideControl::update_forward() {
    if (mPlayer->AnimState() != EPS_MOTORBIKE_FORWARD) forwardPoint = GetLocalEncapsulatingBounds(bike()).max.z;
    mPlayer->setAnimState(EPS_MOTORBIKE_FORWARD);
    mMotorAnim->setState(MotorbikeAnimator::Forwards);

    const Vec3 base = cruise(GameConfig::motorMoveVal0);
    const std::optional<float> climb = groundCheck();
    if (!climb) {
        mMotorRigidboby->setVelocity({});
    } else if (*climb == 0) {
        mMotorRigidboby->setVelocity(heldDown(base * velocityTime));
    } else {
        mMotorRigidboby->setVelocity(base + Up * *climb * VerticalSpeed * velocityTime);
    }
    pushMonsters();
}

void PlayerRideControl::update_backup() {
    mPlayer->setAnimState(EPS_MOTORBIKE_BACKWARD);
    mMotorAnim->setState(MotorbikeAnimator::Backwards);
    mMotorRigidboby->setVelocity(heldDown(-cruise(GameConfig::motorMoveVal1) * velocityTime));
}

std::optional<float> PlayerRideControl::groundCheck() const {
    const float forwardP = forwardPoint * ProbeShare;
    const Vec3 from = object().position() + object().forward() * forwardP + Up * ProbeHeight;
    const std::optional<Hit> ground =
        Physics::raycast(from, -Up, ProbeLength, ~Layers::mask({"player", "motorbike"}), Triggers::Ignore);
    if (!ground) return Falling;
    const float rise = ProbeHeight - ground->distance;
    if (rise >= forwardP) return {};
    return std::abs(rise) > LevelTolerance ? ClimbGain * rise : 0;
}

bool PlayerRideControl::forwardCheck() const {
    if (!bike()) return false;
    const Vec3 front = bike()->position() + bike()->forward() * forwardPoint + Up * FeelerHeight;
    return Physics::raycast(front, bike()->forward(), FeelerLength, GameConfig::layerMask_motorbakeMoveCheck,
                            Triggers::Ignore)
        .has_value();
}

void PlayerRideControl::pushMonsters() {
    const Vec3 forward = bike()->forward();
    const Vec3 center = bike()->position() + forward * (forwardPoint - ShoveSetback) + Up * ShoveHalfSize.y;
    std::array<Hit, 16> hits;
    for (const Hit& hit : Physics::castAll(Volume::box(center, ShoveHalfSize, bike()->rotation()), forward, ShoveReach,
                                           hits, GameConfig::layerMask_monster)) {
        const Ref<MonsterObject> creature = hit.object().get<MonsterObject>();
        if (!creature || !creature->isAttacker() || creature->isDead()) continue;
        creature->goback(turnAbout(Up, static_cast<float>(Random::range(-ShoveSpread, ShoveSpread))) * forward);
        creature->damage(GameConfig::MotorPushPower, {});
        velocityTime = std::max(0.0f, velocityTime - GameConfig::motorPushMonSpeed);
    }
}

void PlayerRideControl::playEngine(bool running) {
    silence(running ? effectIdle : effectRun);
    int& channel = running ? effectRun : effectIdle;
    if (channel == AudioManage::NoChannel)
        channel = AudioManage::playAudioEffect(running ? "moterrun" : "moteridle", true);
}

void PlayerRideControl::stopEngine() {
    silence(effectRun);
    silence(effectIdle);
}

}  // namespace game
