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
    if (const auto roofs = playerTarget->get<DontBlockTheView>()) {
        roofs->onUnderStateChanged.add(this, [this](enumRoofType roof) { setUnder(roof != enumRoofType::none); });
    }
    GameMessage::inst().addEventListener(GameMessage::EventLoadMapEnd, this, [this](int, const EventData&) {
        isUnder = false;
        mMovingTime = 0;
    });
}

void CameraControl::afterFrame() {
    if (!playerTarget) return;
    mMovingTime = std::max(0.0f, mMovingTime - Time::delta());
    const float left = mMovingTime / BlendSeconds;
    const float under = isUnder ? 1 - left : left;
    object().setPosition(playerTarget->position() + mix(open_.offset, under_.offset, under) + mShockPos);
    object().setEulerAngles(mix(open_.angles, under_.angles, under));
}

CameraControl::View CameraControl::viewFrom(std::string_view marker) const {
    const Object& place = *Scenes::findObject(marker);
    return {place.position() - playerTarget->position(), place.eulerAngles()};
}

void CameraControl::setUnder(bool under) {
    if (std::exchange(isUnder, under) != under) mMovingTime = BlendSeconds;
}

}  // namespace game
