/*
 * Keeps the weapon button, the ammunition count, the grenade stick and the aim marker in step with
 * the game state and the player. A change of the weapon in hand redraws the button and, for a gun
 * with no rounds loaded, starts a reload; the ammunition button leads to the same reload. The
 * reload runs as a routine that opens the loading panel and then sets the player loading. The
 * grenade handlers work as press, drag and release, joined by a flag that only an accepted press
 * sets.
 */
#include "engine/render/camera.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"

namespace game {

using namespace hud;

namespace {

constexpr int BadWeaponReminders = 5;
constexpr float BadWeaponInterval = 2;
constexpr float AutoReloadDelay = 0.1f;
constexpr float MillisecondsPerSecond = 1000;
constexpr float GrenadeRest = 1;
constexpr float MarkerPopScale = 2;
constexpr float MarkerPopSeconds = 0.6f;

std::shared_ptr<Texture> iconOr(const ItemInfo* row, const char* otherwise) {
    return SpritePool::GetSprite(row ? row->getIconPath() : otherwise);
}

/// Bare hands for none.
void takeInHand(const ItemPtr& weapon) {
    if (weapon) {
        state().setEquipmentItem(weapon->id);
    } else {
        state().removeEquipmentItem(EnumEquipmentPos::weapon);
    }
}

}  // namespace

void PanelMain::onUseItemChanged(int slot) {
    if (slot == EnumEquipmentPos::weapon) showWeapon();
    if (slot == EnumEquipmentPos::lighting) loadLightState();
}

void PanelMain::showWeapon() {
    const ItemPtr weapon = state().weaponInHand();
    const ItemInfo* row = rowOf(weapon);
    const int def = weapon ? weapon->def : 0;
    // Refreshing the same kind of weapon must not overwrite the one to switch back to. Going from
    // 5 to 8 leaves 5 as previous and 8 as current; a second call with 8 changes neither.
    if (!weapon || def != curweaponitem) preweaponitem = curweaponitem;
    curweaponitem = def;

    const bool isGun = row && row->isGun();
    m_btnAttack->find("img_weapon")->get<Image>()->setPicture(iconOr(row, "images/fist.png"));
    m_ammopanel->setActive(isGun);
    if (isGun && weapon->np0 != 0) {
        onLoadAmmoOk();
    } else if (isGun) {
        showAmmo();
        startReload(*row);
    }

    badWeaponAlert_.stop();
    if (row && row->rot <= 0) badWeaponAlert_ = start(remind("s_badweapon", BadWeaponReminders, BadWeaponInterval));
}

void PanelMain::onBtnWeaponSwitch() {
    if (isRiding()) return;
    state().cancelLoadAmmo();
    // Zero stands for bare hands, so switching back to them empties the hand.
    if (preweaponitem <= 0) return takeInHand(nullptr);
    if (const ItemPtr previous = state().getItemDataByDef(preweaponitem)) takeInHand(previous);
}

bool PanelMain::showAmmo() {
    const ItemPtr weapon = state().weaponInHand();
    if (!rowOf(weapon)) return false;
    m_ammonumber->setText(format("{0}/{1}", weapon->np0, state().m_curAmmoCount));
    return true;
}

void PanelMain::onAmmoChange() {
    if (!showAmmo()) m_ammonumber->setText("0/0");
}

void PanelMain::onLoadAmmoOk() {
    showAmmo();
    player().LoadAmmoOk();
}

void PanelMain::onBtnAmmo() {
    const ItemPtr weapon = state().weaponInHand();
    const ItemInfo* row = rowOf(weapon);
    if (isRiding() || player().m_loadAmmo || !row) return;
    if (weapon->np0 >= row->p3()) return say("S_1012");
    if (startReload(*row)) return;
    say("S_1010");
    // With rounds still loaded the gun stays in hand, even though the bag has no more for it.
    if (weapon->np0 == 0) takeInHand(state().getWeapon(false));
}

// The result tells whether the bag holds ammunition for the gun. The load time comes from the
// ammunition's row, in milliseconds: 1500 there gives 1.5 seconds.
bool PanelMain::startReload(const ItemInfo& gun) {
    if (state().getItemCount(gun.p2()) <= 0) return false;
    if (const ItemInfo* ammunition = GameConfig::getItemInfo(gun.p2())) {
        reloadStart_.stop();
        reloadStart_ = start(tryLoadAmmo(static_cast<float>(ammunition->p0()) / MillisecondsPerSecond));
    }
    return true;
}

Routine PanelMain::tryLoadAmmo(float tm) {
    bus().dispatchEvent(GameMessage::EventUICancel);
    co_await nextFrame();
    // Checked after the wait, since a load may have begun during that frame; a second one would
    // open another panel.
    if (player().m_loadAmmo) co_return;
    say("S_1008");
    // Skill points shorten the load in proportion: at 0.05 a point, 4 points turn 2 seconds into
    // 1.6.
    tm *= 1 - GameConfig::SkillAttrib_Ammo * static_cast<float>(state().getSkillPoints(SkillType::Ammo));
    panels().PushPanel(UIPanelType::LoadAmmo, {tm});
    player().loadAmmo();
}

Routine PanelMain::delayAutoAmmo() {
    co_await waitSeconds(AutoReloadDelay);
    onBtnAmmo();
}

void PanelMain::onGenateSelected() {
    const int serial = state().m_grenadeItemId;
    const ItemInfo* row = serial > 0 ? rowOf(state().getItemData(serial)) : nullptr;
    grenadeJoy->object().child(0)->get<Image>()->setPicture(iconOr(row, "images/ui_main_small.png"));
}

void PanelMain::onGrenadePointerDown() {
    if (isRiding() || GrenadeBtnTM > 0) return;
    // Set before the check for a grenade, so the message about having none is held back by the
    // same rest.
    GrenadeBtnTM = GrenadeRest;
    if (state().m_grenadeItemId <= 0) return say("S_1011");
    GrenderBtnDown = true;
    if (m_btnGrenadeCancel) m_btnGrenadeCancel->setActive(true);
    player().throwGrenadeBegin();
}

void PanelMain::onGrenadeDrag() {
    if (GrenderBtnDown && PlayerControl::mainPlayer) player().throwGrenadeDrag(grenadeJoy->inputVector);
}

void PanelMain::onGrenadePointerUp(const PointerEvent& event) {
    const bool cancelled = m_btnGrenadeCancel && event.over && event.over->isInside(m_btnGrenadeCancel);
    if (m_btnGrenadeCancel) m_btnGrenadeCancel->setActive(false);
    // The flag is cleared even when the player is gone, and a release without an accepted press
    // ends here.
    if (!std::exchange(GrenderBtnDown, false) || !PlayerControl::mainPlayer) return;
    if (!cancelled && state().m_grenadeItemId > 0) return player().throwGrenade(grenadeJoy->inputVector);
    if (!cancelled) say("S_1011");
    player().throwGenadeCancel();
}

void PanelMain::updateTargetPos() {
    // On the way back to the title the player goes before the panels do.
    const Ref<RoleBase> target = PlayerControl::mainPlayer ? player().m_targetMon : nullptr;
    const Ref<Camera> camera = Camera::main();
    const bool shown = target && !target->isDead() && camera;
    // The marker pops from double size only for a new target or after being hidden, so this must
    // run before the target is stored and the marker activated.
    if (shown && (target != mLockTarget || !m_aim->isActiveSelf())) {
        tween::kill(m_aim);
        m_aim->setLocalScale(Vec3(MarkerPopScale));
        tween::scale(m_aim, Vec3(1), MarkerPopSeconds);
    }
    mLockTarget = target;
    m_aim->setActive(shown);
    if (!shown) return;
    const Vec3 onScreen = camera->worldToScreenPoint(target->object().position() + Up);
    m_aim->setPosition({onScreen.x, onScreen.y + 1, 0});
    // Seen through a control, it would pass for a part of it.
    m_aim->get<Image>()->setAlpha(coversControls(Rect::of(*m_aim).screenArea()) ? 0 : 1);
}

}  // namespace game
