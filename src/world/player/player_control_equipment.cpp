/*
 * Keeps the player's model, the things hung on its bones and the lights he carries in step with
 * the equipment slots in `GameData`. A change is found by comparing each slot with what `shown_`
 * remembers. New clothes replace the whole model, so the other slots must then be hung again on
 * its new bones. The weapon slot also decides pose, reach, swing sound and light, and the lighting
 * slot decides the lamp.
 */
#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "world/player/player_control.h"

namespace game {

namespace {

/// By slot. The clothes have no bone: they choose the model.
constexpr std::array<std::string_view, EnumEquipmentPos::count> BonesName{
    "Bone_prop_hat", "", "Bone_prop_front", "Bone_weapon_rifle", "Bone_prop_backpack", "Bone_prop_flashlight"};
constexpr int PlainClothes = 1;
constexpr int DefaultSwingSound = 1;

/// Null for an empty slot, and for an item that the table no longer has.
ItemPtr wornIn(int slot) {
    const ItemPtr item = GameData::inst().getEquipmentItemWithIndex(slot);
    return item && item->info() ? item : nullptr;
}

WeaponPose poseOf(const ItemInfo& weapon) {
    switch (weapon.itemType) {
        case ITEMTYPE_GUN: return WeaponPose::LongGun;
        case ITEMTYPE_HANDGUN: return WeaponPose::Handgun;
        case ITEMTYPE_SPEAR: return WeaponPose::Spear;
        default: return WeaponPose::Melee;
    }
}

void giveBack(Ref<Object>& object) {
    if (object) GOPool::DestroyGameObject(object);
    object = {};
}

}  // namespace

// `AllSlots` forces a rebuild; otherwise `pos` is not used to pick the slot, since the comparison
// with `shown_` finds what differs. Only a `showanim` of 1 asks for the weapon-changing animation.
void PlayerControl::onEquipmentChange(int pos, int showanim) {
    const ItemPtr clothes = wornIn(EnumEquipmentPos::clothes);
    const bool rebuild = pos == AllSlots || !m_anim || shown_[EnumEquipmentPos::clothes] != Worn::of(clothes.get());
    if (rebuild) rebuildModel(clothes.get());
    if (!m_anim) return;

    for (int slot = 0; slot < EnumEquipmentPos::count; ++slot) {
        const ItemPtr item = wornIn(slot);
        if (slot != EnumEquipmentPos::clothes && (rebuild || shown_[slot] != Worn::of(item.get())))
            showSlot(slot, item.get(), showanim == 1);
    }
    // Looked up again after the slots are shown, as the object found before may have gone with the
    // old model or weapon.
    m_munmuzzle = ObjectHelper::FindEx(m_anim->object(), "bone_shoot_01");
    if (rebuild) recaleSpeed();
}

// Holds only the id and definition, so an item whose charge alone changes is not hung again.
PlayerControl::Worn PlayerControl::Worn::of(const ItemData* item) { return item ? Worn{item->id, item->def} : Worn{}; }

void PlayerControl::rebuildModel(const ItemData* clothes) {
    // Riding and death outlast a change of clothes, which may wear out at any moment.
    const EnumPlayerState state = isOnFoot() ? EPS_IDLE : AnimState();
    if (m_anim) {
        // What hangs on the bones goes back to the pool before the model does, or the pooled model
        // could come back still carrying it.
        for (std::string_view name : BonesName) {
            if (const Ref<Object> bone = findBone(name)) GOPool::inst().DestroyAllChildren(bone);
        }
        GOPool::DestroyGameObject(m_anim->object());
        m_anim = {};
    }
    endAttack();
    shown_[EnumEquipmentPos::clothes] = Worn::of(clothes);

    const Ref<Object> model = GOPool::inst().GetGameObjectWithPrefabName(
        format("role/role{0}.prefab", clothes ? clothes->info()->src : PlainClothes), object());
    // With no model `m_anim` stays empty, which makes the next equipment change try the rebuild
    // again.
    if (!model) return;
    model->setLocalPosition({});
    m_anim = model->add<PlayerAnimator>();
    m_anim->onAnimHitCallback.add(this, [this](const std::string&) { Pa_onAnimHitCallback(); });
    m_anim->onAnimThrowCallBack.add(this, [this](const std::string&) { M_anim_onAnimThrowCallBack(); });
    m_anim->onAnimEndEvent.add(this, [this](const AnimatorState& clip) { Pa_onAnimEnd(clip); });
    setAnimState(state);
}

Ref<Object> PlayerControl::findBone(std::string_view name) const {
    return m_anim && !name.empty() ? ObjectHelper::FindEx(m_anim->object(), name) : nullptr;
}

void PlayerControl::showSlot(int slot, const ItemData* item, bool showanim) {
    const Ref<Object> bone = findBone(BonesName[slot]);
    // Returning before `shown_` is written leaves the slot marked as different, so a later change
    // tries it again.
    if (!bone) return;
    GOPool::inst().DestroyAllChildren(bone);
    shown_[slot] = Worn::of(item);
    if (item && item->info()->src != 0) GOPool::inst().GetGameObjectWithPrefabName(item->info()->getPrefabName(), bone);
    // Follows the hanging of the weapon, because `setWeaponLight` searches beneath this bone for
    // its flame.
    if (slot == EnumEquipmentPos::weapon) takeWeapon(item, showanim);
    if (slot == EnumEquipmentPos::lighting) takeLamp(item);
}

void PlayerControl::takeWeapon(const ItemData* item, bool showanim) {
    const ItemInfo* info = item ? item->info() : nullptr;
    const bool burns = info && info->itemType == ITEMTYPE_WEAPON_LIGHT && item->np0 >= 1;
    setWeaponLight(burns ? createLight(info->p4()) : nullptr);
    m_anim->setWeapon(info ? poseOf(*info) : WeaponPose::Unarmed);
    m_canpush = !info || info->p7() > 0;
    m_curWeaponEffect = DefaultSwingSound;
    if (!info) {
        attackDistance = GameConfig::AttackDistance;
        return;
    }
    // A gun leaves `attackDistance` as it was: `searchTarget` measures a gun's targets against
    // `view`.
    if (holdsGun()) {
        AudioManage::playHumEffect("player-changegun");
    } else {
        m_curWeaponEffect = info->p2();
        attackDistance = info->fp5();
    }
    if (showanim && isOnFoot()) setAnimState(EPS_CHANGE);
}

void PlayerControl::takeLamp(const ItemData* item) {
    giveBack(m_flashlight);
    if (item) m_flashlight = createLight(item->info()->p1());
    // A new lamp takes on the remembered switch setting, which is kept even while he has no lamp.
    setFlashlightSwitch(mFlashlightSwitch);
}

void PlayerControl::setFlashlightSwitch(bool on) {
    mFlashlightSwitch = on;
    if (m_flashlight) m_flashlight->setActive(on);
}

Ref<Object> PlayerControl::createLight(int number) {
    // Hung on the player and not on the model, so a light outlasts a rebuild until `giveBack`
    // returns it.
    return GOPool::inst().GetGameObjectWithPrefabName(format("item/light{0}.prefab", number), object());
}

void PlayerControl::setWeaponLight(Ref<Object> light) {
    giveBack(m_weaponlight);
    m_weaponlight = light;
    const Ref<Object> bone = findBone(BonesName[EnumEquipmentPos::weapon]);
    if (const Ref<Object> flame = bone ? ObjectHelper::FindEx(bone, "effect") : nullptr) flame->setActive(bool(light));
}

void PlayerControl::onWeaponLightChange(int charge) {
    // At 50 or 10 he is only warned, as with "s_firewentout_50", and the light burns on; any other
    // charge puts it out.
    if (charge == 50 || charge == 10) return PanelMessage::showMessage(format("s_firewentout_{0}", charge));
    PanelMessage::showMessage("s_firewentout");
    setWeaponLight({});
}

}  // namespace game
