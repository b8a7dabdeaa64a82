#include "core/state/game_data.h"
#include "engine/ui/image.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/panel_select.h"
#include "world/map/operation_icon_control.h"

namespace game {

namespace {

/// Whether a tap on 使用 would do anything with a thing of that kind. A kennel, a compost bin, a torch and the like
/// are only put down, moved or packed, and a button that does nothing would read as a fault.
bool hasOwnOperation(OperationIconType kind) {
    using enum OperationIconType;
    return kind != none && kind != furniture && kind != tent && kind != torch && kind != compost && kind != kennel;
}

/// Asks what to do with the object in reach, and reports the code of the button.
class ObjectMenu : public UIPanelBase {
public:
    void onButtonClick(Object& button) override {
        const auto code = codes_.find(button.name());
        if (code == codes_.end()) return;
        m_return = code->second;
        close();
    }

protected:
    explicit ObjectMenu(std::map<std::string, int> codes) : codes_(std::move(codes)) {}

private:
    std::map<std::string, int> codes_;
};

class PanelWell final : public ObjectMenu {
public:
    PanelWell() : ObjectMenu({{"btn_drink", 1}, {"btn_fill", 2}}) {}
};

/// For whatever can be packed or moved.
class PanelTent final : public ObjectMenu {
public:
    PanelTent() : ObjectMenu({{"btn_putaway", 1}, {"btn_move", 2}, {"btn_open", 9}}) {}

    void onEnter() override {
        UIPanelBase::onEnter();
        const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
        if (!point) return close();
        setShown("btn_putaway", point->canPickUp);
        setShown("btn_move", point->canMove);
        setShown("btn_open", hasOwnOperation(point->type));
        // 使用 does what the thing is for, so it shows the sign of its kind: a fire to cook at is no chest.
        UIHelper::child<Image>(child("btn_open"), "icon").setPicture(point->getIcon());
    }
};

/// Tends a plot itself, and reports only a wish to move it.
class PanelFarm final : public ObjectMenu {
public:
    PanelFarm() : ObjectMenu({{"btn_move", 2}}) {}

    void onEnter() override {
        UIPanelBase::onEnter();
        const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
        if (!point) return close();
        plot_ = point->id;
        const auto farm = GameData::inst().getFarmData(plot_);
        const bool planted = farm && farm->seed > 0;
        setShown("btn_plant", !planted);
        setShown("btn_watering", planted && farm->needWatering());
        setShown("btn_fertilizer", planted && farm->needFertilizer());
        setShown("btn_clear", planted);
    }

    void onButtonClick(Object& button) override {
        GameData& data = GameData::inst();
        if (button.name() == "btn_plant") return chooseSeed();
        if (button.name() == "btn_watering") return report("s_plantwater", data.watering(plot_));
        if (button.name() == "btn_fertilizer") return report("s_plantfertilizer", data.fertilizer(plot_));
        if (button.name() == "btn_clear") return report("s_plantclear", data.clearFarm(plot_));
        ObjectMenu::onButtonClick(button);
    }

private:
    void chooseSeed() {
        const Ref<PanelSelect> chooser = UIManager::inst().push<PanelSelect>(UIPanelType::Select);
        chooser->itemType = PanelSelect::ItemSelectType::seed;
        chooser->onSelectedCallBack = [self = Ref<PanelFarm>(this)](int serial) {
            if (self) self->report("s_plant", GameData::inst().plant(self->plot_, serial));
        };
    }

    void report(const std::string& keyStem, FarmResult result) {
        PanelMessage::showMessage(result == FarmDone ? keyStem + "_ok" : format("{0}_fail{1}", keyStem, -result));
        close();
    }

    int plot_ = 0;
};

GAME_PANEL(Well);
GAME_PANEL(Tent);
GAME_PANEL(Farm);

}  // namespace

}  // namespace game
