/*
 * Aims and throws the player's grenades. A drag stores the stick's direction, from which
 * `updateThrow` places the landing marker and the line. `throwGrenade` only starts the animation;
 * its callback takes one grenade from the bag and creates the bullet. Throwing and cancelling both
 * leave the preview to a delayed routine, which a new drag stops.
 */
#include "core/state/game_data.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/audio/audio_manage.h"
#include "world/player/aim_lines.h"
#include "world/player/bullet.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float PreviewLingers = 0.5f;
constexpr float MarkerLift = 0.2f;

/// Null when none is selected, or it has left the bag.
ItemPtr selectedGrenade() {
    const ItemPtr stack = GameData::inst().getItemData(GameData::inst().getSelectedGrenade());
    return stack && stack->info() ? stack : nullptr;
}

Vec3 releasePoint(const Object& thrower, Vec3 direction) {
    return thrower.position() + direction * GameConfig::ArmLangth + Up * GameConfig::ThrowHeight;
}

}  // namespace

void PlayerControl::throwGrenadeDrag(Vec2 dir) {
    // A hide still waiting from the throw before would otherwise end this new drag.
    previewHider_.stop();
    m_throwDrag = true;
    m_throwDir = dir;
}

void PlayerControl::throwGrenade(Vec2 dir) {
    // Comes before the state check, so that the preview goes away even when the throw is refused.
    throwGenadeCancel();
    if (AnimState() == EPS_THROW || !isOnFoot()) return;
    // A tap, with no drag to aim, throws the way he faces, as his blows go; the stick at rest points nowhere.
    if (dir != Vec2{}) face(getFixJoyDir(dir));
    setAnimState(EPS_THROW);
    AudioManage::playHumEffect("player-throw");
}

void PlayerControl::throwGenadeCancel() {
    previewHider_.stop();
    previewHider_ = start(hideThrowPreview());
}

Routine PlayerControl::hideThrowPreview() {
    co_await waitSeconds(PreviewLingers);
    if (m_throwtarget) m_throwtarget->setEnabled(false);
    if (m_throwLine) m_throwLine->object().setActive(false);
    m_throwDrag = false;
}

void PlayerControl::updateThrow() {
    const ItemPtr grenade = m_throwDrag && m_throwtarget ? selectedGrenade() : nullptr;
    if (!grenade) return;
    const Vec3 direction = getFixJoyDir(m_throwDir);
    // The range counts from the hand, not the body: with `fp0` 6 and an arm of 0.5 the marker lies
    // 6.5 ahead.
    const Vec3 landing = object().position() + direction * (grenade->info()->fp0() + GameConfig::ArmLangth);
    m_throwtarget->object().setPosition(landing + Up * MarkerLift);
    m_throwtarget->setEnabled(true);
    if (!m_throwLine) return;
    m_throwLine->object().setActive(true);
    m_throwLine->draw(releasePoint(object(), direction), landing);
}

void PlayerControl::M_anim_onAnimThrowCallBack() {
    // Looked up anew, since the stack may have gone since the animation began; then nothing flies.
    const ItemPtr grenade = selectedGrenade();
    if (!grenade) return;
    GameData::inst().delItemByID(grenade->id, 1, true);
    const Vec3 direction = object().forward();
    Bullet::create(this, grenade->def, getPower(), releasePoint(object(), direction), direction, MonsterTag, 1);
}

}  // namespace game
