/*
 * Answers what happens to a roaming creature: clip events, wounds, misses, death, shoves and
 * contacts. Many of the answers pick a target with aimAt or switch the state, and Think and
 * updateState act on that afterwards. A blow begins in strikeAt and lands here in Pa_onHit, with
 * blowPending_ passing between them. On death the loot is hung on the body as loot_, which the
 * corpse's expiry and its recovery to the pool both consult.
 */
#include <algorithm>

#include "core/config/game_config.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/panel_message.h"
#include "world/building/building_controller.h"
#include "world/creatures/monster_object.h"
#include "world/map/operation_icon_control.h"
#include "world/view/fxobject.h"

namespace game {

namespace {

constexpr float FlinchChance = 0.5f;
/// A contact no higher than this above its feet is the edge of a floor.
constexpr float FloorEdge = 0.05f;
constexpr float SiegeFrom = 3, SiegeUpTo = 20;
constexpr float VeerDegrees = 30;

}  // namespace

void MonsterObject::Pa_onHit() {
    const Ref<RoleBase> prey = livingTarget();
    if (!prey) return idle();
    // One blow, one hit, however often the clip reports it.
    if (!std::exchange(blowPending_, false)) return;
    if (attackType() > 0) return shoot(*prey, PlayerTag);
    const float distance = distanceTo(*prey);
    if (distance > attackDistance + prey->BodyRadius()) return;
    // A wall behind the prey shields nobody.
    if (isShielded(*prey, std::min(attackDistance, distance), ~GameConfig::layerMask_monsterAttackNot)) return;
    prey->damage(getPower(), this);
}

void MonsterObject::Pa_onAnimEnd(std::string_view clip) {
    if (clip == "hurt") {
        if (MonAI() == MonsterAI::ANIMAL2) return enterState_follow();
        if (MonAI() == MonsterAI::ANIMAL1) return flee();
        idle();
    } else if (clip == "backward" || isAttackClip(clip)) {
        // Think leaves a shoved hunter with a target in EMS_BACKWARD; the end of the clip releases
        // it.
        idle();
    }
}

void MonsterObject::OnHurt(int, Ref<RoleBase> killer) {
    // Marking the target as the one who hurt it is what makes an ANIMAL2 hunt in Think. A creature
    // that kills itself does not become its own target.
    if (killer && killer.get() != this) aimAt(killer, TargetLock, true);
    showHeadBar();
    AudioManage::playAudioEffect(HitSound);
    if (Random::value() <= FlinchChance) {
        state = EMS_HURT;
        setMotion(Motion::Hurt);
    }
    bleed();
}

void MonsterObject::OnMiss() {
    showHeadBar();
    // A rock or a trunk that the blow does not dent tells the player to bring a tool.
    if (isRock()) PanelMessage::showMessage("s_needtool");
    if (GameConfig::monsterShowBloodFx && !isRock()) MonMiss::create(object().position() + Up);
    AudioManage::playAudioEffect("block");
}

void MonsterObject::OnDeath() {
    // Only the spawner's own kill of an abandoned one leaves nothing; a player's kill of it still does.
    const bool despawned = m_destroy && m_lastKiller.get() == this;
    MonsterBase::OnDeath();
    if (!despawned) {
        initDropItem();
        playDeathSounds();
    }
    bleed();
}

void MonsterObject::bleed() const {
    if (!GameConfig::monsterShowBloodFx || isRock()) return;
    fxobject::create("fx/BloodSplat1.prefab", object().position() + Up, object().rotation(), object().parent());
}

void MonsterObject::initDropItem() {
    ItemList items = getDropItemList();
    if (items.empty()) return;
    loot_ = GOPool::inst().GetGameObjectWithPrefabName("obj/obj0.prefab", object());
    if (!loot_) return;
    loot_->setName("mon-opicon");
    loot_->setPosition(object().position());
    if (const auto stale = loot_->get<OperationIconControl>()) {
        Log::warning("!!!!Destroy oic!!!!!");
        stale->destroy();
    }
    const auto point = loot_->add<OperationIconControl>();
    point->type = OperationIconType::item;
    point->opdata = std::make_shared<ItemList>(std::move(items));
}

bool MonsterObject::isBeingLooted() const {
    // Once the loot object has left this body, its control says nothing about this corpse.
    if (!loot_ || !loot_->isInside(object())) return false;
    const Ref<OperationIconControl> point = loot_->get<OperationIconControl>();
    return point && std::ranges::count(OperationIconControl::enterList, point) > 0;
}

void MonsterObject::corpseExpired() {
    if (!isBeingLooted()) MonsterBase::corpseExpired();
}

void MonsterObject::onRecovery() {
    // Whoever emptied the loot may have given its object back already.
    if (loot_ && loot_->isInside(object())) GOPool::DestroyGameObject(loot_);
    MonsterBase::onRecovery();
}

void MonsterObject::pushed() {
    if (isDead()) return;
    enterState(EMS_BACKWARD, Motion::Backward);
    AudioManage::playAudioEffect(HitSound);
}

void MonsterObject::goback(Vec3 dir) {
    if (isDead()) return;
    enterState(EMS_HURT, Motion::Hurt);
    // With no target left, a chase or flight begun at the end of the hurt clip falls back to idle
    // at its first update.
    aimAt({});
    if (mController && !isRock()) mController->move(dir);
}

void MonsterObject::touched(const Contact& contact) {
    Object& other = contact.object();
    const int layer = other.layer();
    if (layer == GameConfig::Layer_ground || layer == GameConfig::Layer_player || isDead() || isRock()) return;
    if (layer == GameConfig::Layer_pets) {
        const Ref<RoleBase> pet = other.get<RoleBase>();
        // A pet already targeted is passed over, so that touching it again does not break off a
        // blow to start the chase anew.
        if (!pet || pet == target()) return;
        aimAt(pet);
        return enterState_follow();
    }
    if (std::abs(contact.point.y - object().position().y) > FloorEdge && isStuck()) getRound(other);
}

void MonsterObject::getRound(Object& obstacle) {
    if (state == EMS_ATTACK || state == EMS_FOLLOW) {
        const Ref<BuildingController> building = obstacle.getInParents<BuildingController>();
        // The building is locked as the target for 3 to 20 seconds. This aim also clears
        // m_targerIsKiller, but a chase under way goes on against the building.
        return building ? aimAt(building, Random::range(SiegeFrom, SiegeUpTo)) : sidestep();
    }
    m_WalkDir = turnAbout(Up, VeerDegrees) * object().rotation();
    object().setRotation(m_WalkDir);
    // Starts the 3 seconds to the next aim afresh, since update_flee could otherwise soon turn it
    // straight back into the obstacle.
    if (state == EMS_FLEE) m_stateDelta = 0;
}

}  // namespace game
