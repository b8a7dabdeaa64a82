/*
 * Gives an object health, defence, a timed health bar and usable parts, and takes it through
 * damage and ruin back to the pool. createFromObject() sets it up from a record; while enabled it
 * stands in buildingList. Damage and death are passed to GameData under its id, and after death
 * onUpdate() counts down until the object is given back.
 */
#include "world/building/building_controller.h"

#include <algorithm>
#include <ranges>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/animation/animator.h"
#include "foundation/audio/audio_manage.h"
#include "world/building/farm_control.h"
#include "world/building/torch_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/operation_icon_set.h"

namespace game {

namespace {

constexpr float HeadBarHeight = 1.6f;
constexpr float RuinSeconds = 2;

// Copies the marker's settings into the control that offers the part for use, then adds the
// component its type needs. Types other than door, torch and farm get the control alone.
void makeUsable(const OperationIconSet& set, const BuildingData& building) {
    Object& part = set.object();
    const Ref<OperationIconControl> point = part.add<OperationIconControl>();
    point->id = building.id;
    point->type = set.OIType;
    point->param = set.param;
    point->canMove = set.canMove;
    point->canPickUp = set.canPickUp;
    point->owner = building.owner;

    if (set.OIType == OperationIconType::door) part.add<DoorControl>();
    if (set.OIType == OperationIconType::torch) part.add<TorchControl>();
    // The id has to be set before the plot starts, because it registers itself under it then.
    if (set.OIType == OperationIconType::farm) part.add<FarmControl>()->farmId = building.id;
}

}  // namespace

BuildingController::BuildingController() : m_headBar(HeadBarType::MON, HeadBarHeight) {
    RoleType = EnumRoleType::building;
    // It stands where he put it: it fades when it hides him, as the scenery's walls do, and is no walker kept whole.
    moveSpeed = 0;
}

Ref<BuildingController> BuildingController::createFromObject(Ref<Object> go, const BuildingData& bd) {
    for (Ref<OperationIconSet> set : go->getAllInChildren<OperationIconSet>()) makeUsable(*set, bd);

    const Ref<BuildingController> building = go->add<BuildingController>();
    building->id = bd.id;
    // A recipe decides maximum health and defence. Without one, a building that is not static
    // takes them from its item, p1 as health and p2 as defence; a static one keeps the defaults.
    if (const BuildInfo* recipe = bd.buildInfo()) {
        building->SetMaxHP(recipe->hp, bd.hp);
        building->setDefense(recipe->defense);
    } else if (const ItemInfo* item = bd.isStatic() ? nullptr : GameConfig::getItemInfo(bd.itemDef)) {
        building->SetMaxHP(item->p1(), bd.hp);
        building->setDefense(item->p2());
    }
    return building;
}

void BuildingController::destroy() { GOPool::DestroyGameObject(object()); }

void BuildingController::destroyAll() {
    // Works on a copy, because destroying a building can lead to disabled(), which erases it from
    // buildingList and would upset a loop over that list.
    const auto buildings = buildingList;
    for (Ref<BuildingController> building : buildings | std::views::reverse) building->destroy();
}

void BuildingController::playAnim(std::string_view clip) {
    for (Ref<Animator> animator : object().getAllInChildren<Animator>()) animator->play(clip);
}

void BuildingController::setTitle(const std::string& s) {
    m_rolename = s;
    // The name is kept in m_rolename even while no bar exists to show it.
    if (m_headBar.bar()) m_headBar.bar()->setTitle(s);
}

void BuildingController::enabled() {
    RoleBase::enabled();
    buildingList.push_back(this);
}

// Derives the body radius from the first solid collider, measured from the object's origin, so an
// off-centre shape is covered too. Extents of 2 by 0.5 with the centre 1 to the side give 2 + 1 =
// 3. Without a solid collider the radius stays as it was.
void BuildingController::started() {
    const auto colliders = object().getAllInChildren<Collider>();
    const auto solid = std::ranges::find_if(colliders, [](Ref<Collider> each) { return !each->isTrigger(); });
    if (solid != colliders.end()) {
        const Bounds bounds = (*solid)->bounds();
        const Vec3 offset = glm::abs(bounds.center() - object().position());
        setBodyRadius(std::max(bounds.extents().x, bounds.extents().z) + std::max(offset.x, offset.z));
    }
    playAnim("idle");
}

void BuildingController::disabled() {
    std::erase(buildingList, Ref(this));
    RoleBase::disabled();
}

void BuildingController::onUpdate() {
    updateHeadBar();
    // The countdown means something only after OnDeath() has set it; a living building must not
    // reach the lines below.
    if (!isDead()) return;
    deathTime -= Time::delta();
    if (deathTime <= 0) destroy();
}

// Neither the amount nor the attacker matters here: the record receives the health that is left.
void BuildingController::OnHurt(int, Ref<RoleBase>) {
    showHeadBar();
    updateHeadBar();
    GameData::inst().buildingHurt(id, hp);
    AudioManage::playAudioEffect("hitTarget");
}

void BuildingController::OnDeath() {
    RoleBase::OnDeath();
    destroyHeadBar();
    GameData::inst().buildingDeath(id);
    playAnim("death");
    // Keeps the ruin standing while the death animation plays; onUpdate() gives the object back
    // when this runs out.
    deathTime = RuinSeconds;
    AudioManage::playAudioEffect("builddead");
}

// Only the component is removed, since the pooled object is used again and createFromObject() adds
// a new one.
void BuildingController::onRecovery() {
    destroyHeadBar();
    // Qualified because the member destroy() hides the engine's function of that name.
    engine::destroy(this);
}

}  // namespace game
