/*
 * Spawns plants that can be picked or cut down and brings them to rest on the ground. Both ways of
 * creating one end in the overload that takes a row; where the plant has a child with an
 * `OperationIconSet`, that overload adds an interaction point holding the plant's drops. `settle`
 * then lowers the body over several frames, and `OnDeath` takes the point away.
 */
#include "world/creatures/plant_object.h"

#include "core/config/game_config.h"
#include "world/map/operation_icon_control.h"
#include "world/map/operation_icon_set.h"

namespace game {

namespace {

constexpr float SettleNudge = 0.1f;
constexpr int MostSettleMetres = 5;

}  // namespace

Ref<PlantObject> PlantObject::create(int defid, Vec3 position, Quat rotation) {
    return create(GameConfig::getMonsterInfo(defid), position, rotation);
}

Ref<PlantObject> PlantObject::create(const MonInfo* info, Vec3 position, Quat rotation) {
    const Ref<PlantObject> plant = spawn<PlantObject>(info, position, rotation, "Plant");
    if (!plant) return {};
    plant->sound = plant->deathSound = 0;
    if (const auto settings = plant->object().getInChildren<OperationIconSet>()) {
        const auto point = settings->object().add<OperationIconControl>();
        point->type = OperationIconType::plant;
        point->opdata = std::make_shared<ItemList>(plant->getDropItemList());
    }
    return plant;
}

void PlantObject::OnDeath() {
    MonsterBase::OnDeath();
    // Picking empties the point itself, and lets its button linger a moment; a cut plant's goes at once.
    if (const Ref<OperationIconControl> point = object().getInChildren<OperationIconControl>()) point->disappear(0);
}

Routine PlantObject::settle() {
    if (mController) mController->move(-object().up() * SettleNudge);
    co_await nextFrame();
    // Sinks one metre a frame until the controller reports ground. With the nudge that is at most
    // 5.1 metres, so a plant with nothing beneath it does not sink for good.
    for (int metre = 0; metre < MostSettleMetres; ++metre) {
        co_await nextFrame();
        if (!mController || mController->isGrounded()) co_return;
        mController->move(-object().up());
    }
}

}  // namespace game
