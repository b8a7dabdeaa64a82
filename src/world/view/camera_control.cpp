/*
 * Places the camera each frame at the player's position plus an offset mixed from two views
 * measured once at the start. Roof events flip isUnder and start a countdown, which afterFrame
 * turns into the weight of the mix. Roofs go unwatched while a map loads, and the view is then
 * back in the open without a blend.
 */
#include "world/view/camera_control.h"

#include "engine/runtime/scenes.h"
#include "foundation/game_message.h"
#include "world/view/dont_block_the_view.h"

namespace game {

ENGINE_COMPONENT(CameraControl);

namespace {
constexpr float BlendSeconds = 0.2f;
}

void CameraControl::started() {
    CameraRig::started();
    open_ = viewFrom("CameraPos0");
    under_ = viewFrom("CameraPos1");
    watchRoofs(true);
    GameMessage& bus = GameMessage::inst();
    bus.addEventListener(GameMessage::EventLoadMapBegin, this, [this](int, const EventData&) { watchRoofs(false); });
    bus.addEventListener(GameMessage::EventLoadMapEnd, this, [this](int, const EventData&) {
        isUnder = false;
        mMovingTime = 0;
        watchRoofs(true);
    });
}

void CameraControl::watchRoofs(bool watch) {
    const auto roofs = playerTarget ? playerTarget->get<DontBlockTheView>() : nullptr;
    if (!roofs) return;
    // Removed first even when watching, so that a second call leaves one listener, not two.
    roofs->onUnderStateChanged.remove(this);
    if (watch)
        roofs->onUnderStateChanged.add(this, [this](enumRoofType roof) { setUnder(roof != enumRoofType::none); });
}

void CameraControl::afterFrame() {
    if (!playerTarget) return;
    mMovingTime = std::max(0.0f, mMovingTime - Time::delta());
    const float left = mMovingTime / BlendSeconds;
    // Weight of the roofed view: 0.05 s after going under, `left` is 0.75 and this is 0.25.
    const float under = isUnder ? 1 - left : left;
    object().setPosition(playerTarget->position() + mix(open_.offset, under_.offset, under) + mShockPos);
    object().setEulerAngles(mix(open_.angles, under_.angles, under));
}

CameraControl::View CameraControl::viewFrom(std::string_view marker) const {
    const Object& place = *Scenes::findObject(marker);
    return {place.position() - playerTarget->position(), place.eulerAngles()};
}

void CameraControl::setUnder(bool under) {
    // Passing from one roof type to another changes nothing here and starts no blend.
    if (std::exchange(isUnder, under) != under) mMovingTime = BlendSeconds;
}

}  // namespace game
