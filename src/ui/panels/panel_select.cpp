#include "ui/panels/panel_select.h"

#include "core/config/item_info.h"
#include "core/state/game_data.h"
#include "ui/framework/ui_manager.h"

namespace game {

void PanelSelect::onEnter() {
    UIPanelBase::onEnter();
    ItemList offered;
    for (const auto& [serial, item] : GameData::inst().playerData.items) {
        if (item->info() && offers(*item->info())) offered.push_back(item);
    }
    slots_.attach(child("sc_select"));
    slots_.onTap = [this](const ItemPtr& item) {
        if (const auto callback = std::exchange(onSelectedCallBack, {})) callback(item->id);
        close();
    };
    slots_.clear();
    slots_.show(offered);
    setShown("txt_empty", offered.empty());
}

void PanelSelect::onExit() {
    onSelectedCallBack = {};
    UIPanelBase::onExit();
}

bool PanelSelect::offers(const ItemInfo& info) const {
    if (itemType == ItemSelectType::quickitem) return info.canQuickUse();
    return itemType != ItemSelectType::seed || info.itemType == ITEMTYPE_SEED;
}

namespace {

/// Fills a quick slot. Its arguments are the slot's index and the screen point that the popup stands on.
class PanelQuickSelect final : public PanelSelect {
public:
    void onEnter() override {
        itemType = ItemSelectType::quickitem;
        onSelectedCallBack = [index = m_param.intAt(0)](int serial) { GameData::inst().setQuickItem(index, serial); };
        PanelSelect::onEnter();
        standOn({m_param.floatAt(1), m_param.floatAt(2)});
    }

private:
    /// Canvas units that the popup keeps clear of the screen's edges, as the windows under it do.
    static constexpr float EdgeMargin = 40;

    /// As near as the edges of the screen allow.
    void standOn(Vec2 point) {
        Object& popup = child("PanelSelect");
        popup.setPosition(Vec3(point, 0));
        const Rect& panel = Rect::of(object());
        const Area box = Rect::of(popup).screenArea(), screen = panel.screenArea();
        const float margin = panel.size().x > 0 ? EdgeMargin * screen.size().x / panel.size().x : 0;
        const Area room = screen.grown(-margin);
        const Vec2 back = glm::max(room.min - box.min, 0.0f) + glm::min(room.max - box.max, 0.0f);
        popup.setPosition(Vec3(point + back, 0));
    }
};

GAME_PANEL(Select);
GAME_PANEL(QuickSelect);

}  // namespace

}  // namespace game
