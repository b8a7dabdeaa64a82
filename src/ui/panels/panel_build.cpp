#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/material_line.h"

namespace game {

namespace {

/// In place of a building's definition, `EventBuild` asks for the removal panel.
constexpr int Removal = -1;

/// Lists what may be built on this map and what it takes.
class PanelBuild final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        loadBuildInfo();
        listen({GameMessage::EventItemDataAdd, GameMessage::EventItemDataChange, GameMessage::EventItemDataRemoved});
    }

    void onGameMessage(int, const EventData&) override { showSelBuildInfo(); }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_make") return make();
        if (button.name() == "btn_remove") return request(Removal);
        if (button.name() == "btn_return") return close();
    }

private:
    void loadBuildInfo() {
        Object& list = child("Makeitemlistview");
        moveCursorTo(child("spare"));  // or it would go to the pool with its slot
        UIHelper::clearRows(list);
        const MapInfo* map = GameConfig::GetMapInfo(GameData::inst().playerData.map);
        for (const auto& [id, info] : GameConfig::m_buildInfoList) {
            if (!map || info.unlock == 0 || info.group != map->build) continue;
            const auto slot = BuildGridComponent::create(id, list, [this](auto& tapped) { select(tapped); });
            if (slot && (m_selBuildInfo == 0 || m_selBuildInfo == id)) select(*slot);
        }
        showSelBuildInfo();
    }

    void moveCursorTo(Object& parent) { child("cursor").setParent(parent, Keep::LocalPose); }

    void select(BuildGridComponent& slot) {
        m_selBuildInfo = slot.id;
        moveCursorTo(slot.object());
        Rect::of(child("cursor")).fillParent();
        showSelBuildInfo();
    }

    void showSelBuildInfo() {
        const BuildInfo* info = GameConfig::getBuildInfo(m_selBuildInfo);
        setShown("need", info != nullptr);
        // Drawn as the bench draws its button while something is short; a tap still says what.
        UIHelper::dim(child("btn_make"), GameData::inst().checkBuild(m_selBuildInfo) != CanBuild);
        if (!info) return;
        setText("sel_itemname", info->name);
        setPicture("sel_icon", info->getIconPath());
        setText("desc", info->desc);
        bool needsTools = false;
        for (int k = 0; k < MaterialSlots; ++k) {
            showMaterial(child(format("sel_src{0}", k)), info->src[k], info->srcCount[k]);
            const ItemInfo* tool = info->tool[k] > 0 ? GameConfig::getItemInfo(info->tool[k]) : nullptr;
            setText(format("txt_tool{0}", k), tool ? tool->name : "");
            // A tool is not used up, yet one that the bag lacks is marked as a short material is.
            UIHelper::child(child(format("txt_tool{0}", k)), "short")
                .setActive(tool && !GameData::inst().hasTool(info->tool[k]));
            needsTools |= tool != nullptr;
        }
        setShown("tools", needsTools);
    }

    void make() {
        const BuildResult result = GameData::inst().checkBuild(m_selBuildInfo);
        if (result != CanBuild) return PanelMessage::showMessage(format("s_buildfail_{0}", -result));
        request(m_selBuildInfo);
    }

    /// Closes first: the other way round, its exit step would unlock the player under the panel that follows.
    void request(int def) {
        close();
        GameMessage::inst().dispatchEvent(GameMessage::EventBuild, def);
    }

    int m_selBuildInfo = 0;
};

GAME_PANEL(Build);

}  // namespace

}  // namespace game
