/*
 * Keeps the crop model and the bar of a farm plot in line with its farm record. A plot registers
 * under farmId when it starts, and updateState() then creates, updates or removes the model and
 * fills the bar. The player entering or leaving the trigger shows or hides that bar.
 */
#include "world/building/farm_control.h"

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/animation/animator.h"
#include "foundation/object_helper.h"
#include "world/building/plant_bar.h"
#include "world/map/operation_icon_control.h"
#include "world/player/head_bar.h"

namespace game {

Ref<FarmControl> FarmControl::getFarm(int id) {
    const auto found = farms.find(id);
    return found == farms.end() ? nullptr : found->second;
}

void FarmControl::updateState() {
    // Only the registered plot draws anything; another with the same id stays bare.
    if (getFarm(farmId) != this) return;
    const auto farm = GameData::inst().getFarmData(farmId);
    // With no record or no seed the model goes and the bar is blanked, but the bar itself stays
    // for the next planting.
    if (!farm || !farm->seedinfo()) {
        destroyPlant();
        if (m_bar) m_bar->updateState("", "", false, false);
        return;
    }

    // The model is made once and growth only changes its animator's "level". A seed whose p3 is 3
    // uses "plants/plant3.prefab".
    if (!m_plantObj) {
        const std::string path = "plants/plant" + std::to_string(farm->seedinfo()->p3()) + ".prefab";
        m_plantObj = GOPool::inst().GetGameObjectWithPrefabName(path, object().position(), {}, object());
    }
    if (const auto animator = m_plantObj ? m_plantObj->get<Animator>() : nullptr) animator->setInt("level", farm->lv());

    if (!m_bar) return;
    const std::string title = farm->title();
    // A title may be a key into the game's texts or already readable text, which is shown as it
    // is.
    m_bar->updateState(ObjectHelper::isStringKey(title) ? GameConfig::getStr(title) : title, farm->stateString(),
                       farm->needWatering(), farm->needFertilizer());
}

void FarmControl::showBar() {
    destroyBar();
    m_bar = PlantBar::create();
    updateState();
}

void FarmControl::destroyBar() {
    if (m_bar) m_bar->destroy();
    m_bar = {};
}

void FarmControl::destroyPlant() {
    GOPool::DestroyGameObject(m_plantObj);
    // Emptied so that the next updateState() creates a new model.
    m_plantObj = {};
}

void FarmControl::onRecovery() {
    destroy(this);
    destroyPlant();
    destroyBar();
}

void FarmControl::started() {
    if (getFarm(farmId)) return;
    farms[farmId] = this;
    showBar();
}

void FarmControl::afterFrame() {
    // The bar is an overlay and not part of the plot, so its position is set anew each frame.
    if (m_bar) placeOverlay(m_bar->object(), object().position());
}

void FarmControl::disabled() {
    // A plot that found its id taken must not remove the entry of the one that holds it.
    if (getFarm(farmId) == this) farms.erase(farmId);
}

void FarmControl::triggerEntered(Collider& other) {
    if (!isPlayer(other)) return;
    if (m_bar) m_bar->show(true);
    updateState();
}

void FarmControl::triggerExited(Collider& other) {
    if (isPlayer(other) && m_bar) m_bar->show(false);
}

}  // namespace game
