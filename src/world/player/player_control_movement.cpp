#include <algorithm>
#include <array>
#include <vector>

#include "core/state/game_data.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/pet_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/aim_lines.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"
#include "world/view/camera_control_roll.h"

namespace game {

namespace {
constexpr float WalkingShare = 0.4f;
constexpr float RollBoost = 2;
constexpr int TooHeavy = 2;  ///< of `GameData::weightLevel`
constexpr const char* WalkingMessage = "S_1003";
constexpr const char* OverloadedMessage = "S_1004";
/// A post no thicker than this is one that a walker goes round rather than stops at.
constexpr float ThinPostRadius = 0.25f;
/// Off dead centre by less than this share of his own radius, he would not slide off it within a step.
constexpr float DeadCentreShare = 0.1f;
/// A barrier no thicker than this, and no taller than he is, is a rail whose end he steps round: a low rail, a
/// fence, or the stakes of a stockade, 0.35 m thick.
constexpr float ThinRail = 0.4f;
/// A box end no higher than this over his feet, and narrower than he is, is one that he steps off to its side.
constexpr float LowEnd = 1;
/// How far past a rail's end he steps on before his push takes him by it.
constexpr float PastTheEnd = 0.05f;
/// Pushed within this share of square into a rail, he would not slide along it within a step.
constexpr float SquareShare = 0.2f;
/// How far from a door's middle it may lead him: round the free end of an open leaf of a gate 4 m wide.
constexpr float DoorLeadRange = 4.5f;
}  // namespace

Vec3 PlayerControl::getFixJoyDir(Vec2 stick) {
    const Ref<CameraControlRoll> rig = CameraControlRoll::inst();
    if (!rig) return {};
    const float heading = signedAngle(Forward, {stick.x, 0, stick.y}, Up);
    return normalized(turnAbout(Up, heading) * rig->object().forward());
}

Vec3 PlayerControl::walkingDirection() const {
    const Vec3 wish = getFixJoyDir(PlayerInput::moveJoy->reading()), level = normalized(flat(wish));
    if (level == Vec3{}) return wish;
    // Not only the doors in reach: the corner behind a gate's long leaf lies beyond its button's reach.
    for (const Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        if (!point || point->type != OperationIconType::door ||
            glm::length(flat(point->object().position() - object().position())) > DoorLeadRange)
            continue;
        if (const Ref<DoorControl> door = point->object().get<DoorControl>()) {
            const Vec3 way = door->leadThrough(object().position(), level, 0, mController->radius());
            if (way != level) return way;
        }
    }
    return wish;
}

void PlayerControl::face(Vec3 direction) {
    const Vec3 level = normalized(flat(direction));
    if (level != Vec3{}) object().setRotation(lookRotation(level));
}

void PlayerControl::walk(Vec3 velocity, bool rolling) {
    GameData::inst().moving(Time::delta(), rolling);
    if (!mController->isGrounded()) velocity.y -= gravity;
    postMet_.reset();
    railEndMet_.reset();
    petMet_ = {};
    const Vec3 start = object().position();
    mController->move(velocity * Time::delta());
    if (postMet_) sidestepPost(velocity);
    if (railEndMet_) slipRoundRailEnd(velocity);
    if (petMet_) pushThroughPet(velocity, start);
}

void PlayerControl::touched(const Contact& contact) {
    if (const Ref<PetControl> pet = contact.object().getInParents<PetControl>()) {
        petMet_ = pet;
        return;
    }
    if (dynamic_cast<const BoxCollider*>(contact.collider.get())) return meetRail(*contact.collider);
    const auto* post = dynamic_cast<const CapsuleCollider*>(contact.collider.get());
    if (!post || post->height() <= 2 * post->radius()) return;
    const Vec3 scale = glm::abs(post->object().worldScale());
    if (post->radius() * std::max(scale.x, scale.z) > ThinPostRadius) return;
    postMet_ = post->object().toWorld(post->center());
}

void PlayerControl::sidestepPost(Vec3 velocity) {
    const Vec3 way = normalized(flat(velocity)), toPost = flat(*postMet_ - object().position());
    if (way == Vec3{} || glm::dot(toPost, way) <= 0) return;
    const Vec3 side = glm::cross(Up, way);
    const float off = glm::dot(toPost, side);
    if (std::abs(off) > DeadCentreShare * mController->radius()) return;
    // Away from the side the post is on, and to the right when it is straight ahead.
    const Vec3 step = (off > 0 ? -side : side) * glm::length(flat(velocity)) * Time::delta();
    mController->move(step);
}

void PlayerControl::meetRail(const Collider& rail) {
    const Volume box = rail.volume();
    // Its two level axes, the one it is thin along first, and its height.
    std::vector<int> level;
    float high = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(box.axes[axis].y) > 0.5f) {
            high = box.half[axis];
        } else {
            level.push_back(axis);
        }
    }
    if (level.size() != 2) return;
    if (box.half[level[0]] > box.half[level[1]]) std::swap(level[0], level[1]);
    const int thin = level[0], length = level[1];
    const Vec3 feet = object().position();
    const float radius = mController->radius();
    // A square post, however thin, is no rail: it has no end that he could be beside.
    if (box.half[length] < radius || box.center.y + high > feet.y + mController->height()) return;
    const Vec3 along = normalized(flat(box.axes[length])), across = normalized(flat(box.axes[thin]));
    if (along == Vec3{} || across == Vec3{}) return;
    const Vec3 offset = flat(feet - box.center);
    const float from = glm::dot(offset, along), aside = glm::dot(offset, across);
    const float reach = box.half[length], width = box.half[thin];
    if (std::abs(from) > reach && std::abs(aside) < width + PastTheEnd) {
        // Before its end, a low face narrower than he is, such as a seat's end: he steps off it to a free side, the
        // nearer first, as off a thin post. A taller one, such as a signpost's boards, he stands at.
        if (width >= radius || box.center.y + high > feet.y + LowEnd) return;
        const Vec3 face = flat(box.center) + along * (from < 0 ? -reach : reach);
        for (const float side : {aside < 0 ? -1.f : 1.f, aside < 0 ? 1.f : -1.f}) {
            const Vec3 out = across * side;
            if (!isFreePast(rail, feet, out, width - aside * side)) continue;
            railEndMet_ = RailEnd{face + out * width, out};
            return;
        }
        return;
    }
    if (2 * width > ThinRail) return;
    const float shortOfTheEnd = reach - std::abs(from);
    if (shortOfTheEnd < -PastTheEnd || shortOfTheEnd >= radius) return;
    const Vec3 out = from < 0 ? -along : along;
    // Only a free end: one that meets something else, such as a seat's end at a fire's ring, is a corner.
    if (isFreePast(rail, feet, out, shortOfTheEnd)) railEndMet_ = RailEnd{flat(box.center) + out * reach, out};
}

bool PlayerControl::isFreePast(const Collider& rail, Vec3 feet, Vec3 out, float shortOfTheEnd) const {
    const float radius = mController->radius();
    const Vec3 beyond = feet + out * (shortOfTheEnd + radius + PastTheEnd) + Up * (mController->stepOffset + radius);
    std::array<Ref<Collider>, 8> buffer;
    for (const Ref<Collider> found :
         Physics::overlapAll(Volume::sphere(beyond, radius), buffer, Physics::defaultMask(), Triggers::Ignore)) {
        if (found.get() != &rail && !found->object().get<CharacterController>()) return false;
    }
    return true;
}

void PlayerControl::slipRoundRailEnd(Vec3 velocity) {
    const Vec3 way = normalized(flat(velocity));
    if (way == Vec3{} || std::abs(glm::dot(way, railEndMet_->out)) > SquareShare) return;
    const Vec3 toEnd = railEndMet_->end - flat(object().position());
    if (glm::dot(toEnd, railEndMet_->out) <= -PastTheEnd) return;
    mController->move(railEndMet_->out * glm::length(flat(velocity)) * Time::delta());
}

void PlayerControl::pushThroughPet(Vec3 velocity, Vec3 start) {
    petMet_->giveWay(object().position(), velocity);
    // The rest of this frame's step, into the room it has made.
    const Vec3 left = flat(velocity * Time::delta() - (object().position() - start));
    if (glm::dot(left, velocity) > 0) mController->move(left);
}

void PlayerControl::warnIfOverloaded() const {
    if (GameData::inst().weightLevel() >= TooHeavy) PanelMessage::showMessage(OverloadedMessage);
}

void PlayerControl::enterState_idle() {
    if (!isOnFoot()) return;
    endAttack();
    setAnimState(EPS_IDLE);
    AudioManage::playHumEffect("player-idle");
}

void PlayerControl::updateState_idle() {
    if (!PlayerInput::isMoving() || UIManager::isLockPlayer) return;
    if (m_attack) return enterState_attack_move();
    enterState_run();
}

void PlayerControl::enterState_run() {
    warnIfOverloaded();
    setAnimState(EPS_RUN);
    AudioManage::playHumEffect("player-run");
}

void PlayerControl::updateState_run() {
    if (!PlayerInput::isMoving() || UIManager::isLockPlayer) return enterState_idle();
    if (m_attack) return enterState_attack_move();
    const Vec3 velocity = walkingDirection() * speed * lowSpeed;
    walk(velocity, false);
    face(velocity);
}

void PlayerControl::roll() {
    if (AnimState() == EPS_ROLL || !isOnFoot()) return;
    setAnimState(EPS_ROLL);
    AudioManage::playAudioEffect("player-roll");
    GameData::inst().cancelLoadAmmo();
}

void PlayerControl::updateState_roll() { walk(object().forward() * speed * RollBoost * lowSpeed, true); }

void PlayerControl::recaleSpeed() {
    if (!m_anim) return;
    const GameData& data = GameData::inst();
    const int level = data.weightLevel() >= TooHeavy ? PlayerAnimator::Overloaded
                      : data.isRun()                 ? PlayerAnimator::Running
                                                     : PlayerAnimator::Walking;
    // Set even when the level stays: a new model starts at "running", whatever the old one's was.
    lowSpeed = level == PlayerAnimator::Running ? 1 : level == PlayerAnimator::Walking ? WalkingShare : 0;
    if (m_anim->WeightLevel() == level) return;
    m_anim->setWeightLevel(level);
    if (level == PlayerAnimator::Walking) PanelMessage::showMessage(WalkingMessage);
    if (level == PlayerAnimator::Overloaded) PanelMessage::showMessage(OverloadedMessage);
}

namespace {

/// Water is drawn over the rim of a well or a butt that stands there; at a shore, which has no body, from the ground.
bool drawsOverARim(const OperationIconControl& point) {
    if (!isWaterSource(point.type)) return false;
    const auto colliders = point.object().getAllInChildren<Collider>();
    return std::ranges::any_of(colliders, [](const Ref<Collider>& collider) { return !collider->isTrigger(); });
}

}  // namespace

void PlayerControl::pick() {
    if (AnimState() == EPS_RESEARCHDOWN || !isOnFoot()) return;
    const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
    if (point) face(point->object().position() - object().position());
    if (m_anim) m_anim->setOverARim(point && drawsOverARim(*point));
    setAnimState(EPS_RESEARCHDOWN);
    AudioManage::playHumEffect("player-research");
}

void PlayerControl::fishing(Vec3 dir, Vec3 floatAt) {
    if (!isOnFoot()) return;
    m_floatAt = floatAt;
    face(dir);
    setAnimState(EPS_FISHING_START);
    AudioManage::playHumEffect("fishing0");
}

void PlayerControl::updateFishingLine() {
    if (!m_fishingLine) return;
    Object& line = m_fishingLine->object();
    const bool cast = m_anim && AnimState() == EPS_FISHING;
    if (!cast && !line.isActiveSelf()) return;
    const Ref<Object> tip = m_anim ? ObjectHelper::FindEx(m_anim->object(), "rod_tip") : nullptr;
    if (const Ref<MeshRenderer> slack = tip ? tip->get<MeshRenderer>() : nullptr) slack->setEnabled(!cast);
    line.setActive(cast && tip);
    if (line.isActiveSelf()) m_fishingLine->draw(tip->position(), m_floatAt);
}

void PlayerControl::fishingexit() {
    if (!isOnFoot()) return;
    setAnimState(EPS_FISHING_END);
    AudioManage::playHumEffect("fishing2");
}

void PlayerControl::loadAmmo() {
    enterState_idle();
    m_loadAmmo = true;
}

void PlayerControl::LoadAmmoOk() {
    m_loadAmmo = false;
    AudioManage::playAudioEffect("player-bolt");
}

}  // namespace game
