/*
 * Loads a map's scene behind a progress bar, then preloads its creatures' prefabs. loadScene
 * stores the map and callbacks, which onEnter needs in place to make the request. onUpdate polls
 * that request until it is done and checks which scene is active: success starts preloadCreatures,
 * which ends in the callback, and failure goes to giveUp.
 */
#include "ui/framework/panel_load.h"

#include <algorithm>

#include "core/config/game_config.h"
#include "foundation/pool/go_pool.h"
#include "foundation/resources/scene_resources_manager.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/ui_manager.h"

namespace game {

GAME_PANEL(Load);

namespace {

/// The share of the bar that the scene fills.
constexpr float loadMapValueMax = 0.8f;

/// Each once, in the order first met.
std::vector<int> creaturesOf(const MapInfo& map) {
    std::vector<int> ids;
    const std::vector<MonGenInfo>* points = GameConfig::getMonGenList(map.id);
    if (!points) return ids;
    for (const MonGenInfo& point : *points) {
        for (int id : point.monsters) {
            // Points listing 3, 5 and 5, 7 give 3, 5, 7.
            if (std::ranges::count(ids, id) == 0) ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace

void PanelLoad::loadSceneAsync(const MapInfo* map, Callback loadCompleteCallback, std::function<void()> failed) {
    UIManager::inst()
        .push<PanelLoad>(UIPanelType::Load)
        ->loadScene(map, std::move(loadCompleteCallback), std::move(failed));
}

void PanelLoad::loadScene(const MapInfo* map, Callback loadCompleteCallback, std::function<void()> failed) {
    mMap = map;
    completeCallback = std::move(loadCompleteCallback);
    failed_ = std::move(failed);
    setText("text_msg", map ? tr(map->name) : "");
}

// Needs a non-null mMap. The scene goes by src but the creatures by id, so two rows can share a
// scene.
std::string PanelLoad::sceneName() const { return "map" + std::to_string(mMap->src); }

void PanelLoad::onEnter() {
    UIPanelBase::onEnter();
    stopRoutines();
    m_slider = child<Slider>("slider");
    m_slider->setValue(0);
    GameMessage::inst().dispatchEvent(GameMessage::EventLoadMapBegin);
    request_ = mMap ? SceneResourcesManager::LoadSceneAsync(sceneName()) : nullptr;
    if (!request_) giveUp();
}

void PanelLoad::onUpdate() {
    if (!request_) return;
    if (!request_->IsDone()) return m_slider->setValue(request_->Progress() * loadMapValueMax);
    // Cleared first, so the next frame returns early instead of starting a second preload or
    // dialog.
    request_ = nullptr;
    // A request is done also when the scene's bundle turned out to be damaged.
    if (Scenes::activeName() != sceneName()) return giveUp();
    start(preloadCreatures());
}

Routine PanelLoad::preloadCreatures() {
    const std::vector<int> ids = creaturesOf(*mMap);
    // Shares out what is left of the bar: from 0.8, four creatures add 0.05 each. The max avoids
    // dividing by zero when there are none.
    const float step = (1 - m_slider->value()) / static_cast<float>(std::max<std::size_t>(ids.size(), 1));
    for (int id : ids) {
        if (const MonInfo* creature = GameConfig::getMonsterInfo(id))
            GOPool::inst().preloadWithPrefabName(format("mon/mon{0}.prefab", creature->src));
        m_slider->setValue(m_slider->value() + step);
        co_await nextFrame();
    }
    // Set outright, as rounded steps may miss 1 and an empty list adds none.
    m_slider->setValue(1);
    co_await nextFrame();
    if (const Callback callback = completeCallback) callback(sceneName());
    GameMessage::inst().dispatchEvent(GameMessage::EventLoadMapEnd);
}

void PanelLoad::giveUp() {
    Log::error("map cannot be loaded: " + (mMap ? sceneName() : "it is not in the table"));
    // Holds a copy of failed_ instead of this, so the answer does not depend on the panel still
    // existing.
    const auto acknowledged = [failed = failed_](PanelConfirmResult) {
        if (failed) failed();
    };
    PanelConfirm::show("s_loadmap_fail", acknowledged, PanelConfirmButtons::ok);
}

}  // namespace game
