/*
 * Highlights the building under the crosshair and, once the player agrees, has the game state
 * remove it. The id and the highlight are set and cleared together, so what glows is what will be
 * removed. Aiming at empty space keeps the last selection.
 */
#include <array>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/physics/physics.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/crosshair_panel.h"
#include "world/building/building_controller.h"
#include "world/view/high_light.h"

namespace game {

namespace {

constexpr float RayLength = 30;
// Size of the buffer, and so the most hits one ray can take in.
constexpr int MostHits = 16;

/// Looks through a roof that is hidden because the player stands under it.
Ref<BuildingController> buildingSeenAlong(const Ray& ray, float length) {
    std::array<Hit, MostHits> buffer;
    const LayerMask buildings = Layers::bit(GameConfig::Layer_Building);
    for (const Hit& hit : Physics::raycastAll(ray.origin, ray.direction, length, buffer, buildings, Triggers::Ignore)) {
        const Ref<BuildingController> building = hit.object().getInParents<BuildingController>();
        // Only a building on the hidden layer is looked through. A hit that belongs to no building
        // ends the search with null.
        if (!building || building->object().layer() != GameConfig::layer_hide) return building;
    }
    return {};
}

/// Pulls down the building that was aimed at last. Only a highlighted one is ever selected.
class PanelRemove final : public CrosshairPanel {
public:
    void onExit() override {
        deselect();
        CrosshairPanel::onExit();
    }

private:
    void deselect() {
        // An id of 0 stands for no selection.
        selectBuildID = 0;
        destroy(std::exchange(highlight_, {}));
    }

    bool aim(const Ray& ray) override {
        const Ref<BuildingController> building = buildingSeenAlong(ray, reach(RayLength));
        // Aiming on at the same building changes nothing, which avoids adding a second highlight.
        if (building && building->id != selectBuildID) {
            deselect();
            selectBuildID = building->id;
            highlight_ = building->object().add<HighLight>();
        }
        return true;
    }

    void confirm() override {
        PanelConfirm::ask("s_removebuild_info", this, [this] { remove(); });
    }

    void remove() {
        m_return = 1;
        const int result = GameData::inst().removeBuild(selectBuildID);
        if (result >= 0) return close();
        // Failures are negative: -2 looks up s_removebuildfail_2, with s_removebuildfail as the
        // fallback. The panel stays open for another try.
        PanelMessage::showMessage(GameConfig::getStr(format("s_removebuildfail_{0}", -result), "s_removebuildfail"));
    }

    int selectBuildID = 0;
    Ref<HighLight> highlight_;
};

GAME_PANEL(Remove);

}  // namespace

}  // namespace game
