#include "world/view/camera_control_roll.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/tween/tween.h"
#include "foundation/game_message.h"

namespace game {

ENGINE_COMPONENT(CameraControlRoll);

namespace {

constexpr float DegreesPerDragUnit = 0.4f;
constexpr Vec3 HomeAngles{0, 45, 0};
constexpr float ResetSeconds = 1, BlendSeconds = 1;
/// How far from the player the camera stood when the maps' fog, shadows and lamps were set; a camera farther off
/// stands back by the difference, so that the air and the light round him stay as they were made.
constexpr float MadeForDistance = 13;

Vec3 normalOffset() { return {0, GameConfig::cameraOffsetY, GameConfig::cameraOffsetZ}; }
Vec3 highOffset() { return {0, GameConfig::cameraOffsetYH, GameConfig::cameraOffsetZH}; }

}  // namespace

Ref<CameraControlRoll> CameraControlRoll::inst() {
    if (!_inst) _inst = Scenes::findComponent<CameraControlRoll>();
    return _inst;
}

Vec3 CameraControlRoll::camaraPos() { return GameData::inst().viewHigh() == 1 ? highOffset() : normalOffset(); }

void CameraControlRoll::created() {
    _inst = this;
    mCamera = object().getInChildren<Camera>();
}

void CameraControlRoll::started() {
    CameraRig::started();
    const auto on = [this](int id, auto action) {
        GameMessage::inst().addEventListener(id, this, [action](int, const EventData&) { action(); });
    };
    on(GameMessage::EventMotorbikeGeton, [this] { onGetOn(); });
    on(GameMessage::EventMotorbikeGetoff, [this] { onGetOff(); });
    on(GameMessage::EventMotorbikeGetoffed, [this] { onGetOff(); });
    on(GameMessage::EventViewHighChange, [this] { placeCamera(camaraPos()); });
    // A save keeps no turn of the view, and a load from the title starts the rig afresh: a save reloaded in play
    // stands the view at home too, so that the same save always shows the same view.
    on(GameMessage::EventDataReload, [this] { goHome(); });
    // Unlike the fixed camera, this rig has no roofs to watch while a map loads.
    for (int id : {GameMessage::EventLoadMapBegin, GameMessage::EventLoadMapEnd}) on(id, [] {});
    placeCamera(camaraPos());
}

void CameraControlRoll::slider(float d) {
    tween::kill(object());
    object().setEulerAngles(object().eulerAngles() + Up * (DegreesPerDragUnit * d));
}

void CameraControlRoll::Reset() {
    tween::kill(object());
    tween::rotate(object(), HomeAngles, ResetSeconds);
}

void CameraControlRoll::goHome() {
    tween::kill(object());
    object().setEulerAngles(HomeAngles);
}

void CameraControlRoll::afterFrame() {
    if (!playerTarget) return;
    object().setPosition(playerTarget->position() + mShockPos);
    if (m_motorOn) {
        followRide();
    } else if (m_motorGetOnTm > 0) {
        blendAfterRide();
    }
}

void CameraControlRoll::onGetOn() {
    tween::kill(object());
    m_motorOn = true;
    m_motorGetOnDir = object().eulerAngles();
    m_motorGetOnTm = BlendSeconds;
}

/// The view keeps the way the bike left it, so that what lay ahead of the rider lies the same way on foot; the
/// minimap's north badge goes on showing where north is, and the view's button turns it home.
void CameraControlRoll::onGetOff() {
    if (std::exchange(m_motorOn, false)) m_motorGetOnTm = BlendSeconds;
}

void CameraControlRoll::followRide() {
    const float done = advanceBlend();
    // The shorter way round: from a view at 45 degrees to a bike heading at 270 it turns 135 degrees, not 225.
    const Vec3 from = m_motorGetOnDir, to = playerTarget->eulerAngles();
    const auto between = [done](float a, float b) { return a + deltaAngle(a, b) * done; };
    object().setEulerAngles({between(from.x, to.x), between(from.y, to.y), between(from.z, to.z)});
    placeCamera(mix(camaraPos(), highOffset(), done));
}

void CameraControlRoll::blendAfterRide() { placeCamera(mix(highOffset(), camaraPos(), advanceBlend())); }

float CameraControlRoll::advanceBlend() {
    m_motorGetOnTm = std::max(0.0f, m_motorGetOnTm - Time::delta());
    return 1 - m_motorGetOnTm / BlendSeconds;
}

void CameraControlRoll::placeCamera(Vec3 offset) {
    if (!mCamera) return;
    mCamera->object().setLocalPosition(offset);
    mCamera->standBack = std::max(0.0f, glm::length(offset) - MadeForDistance);
}

}  // namespace game
