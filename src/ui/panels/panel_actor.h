#pragma once

#include "ui/framework/item_slot_list.h"
#include "ui/framework/panel_item_tips.h"

namespace game {

/// The bag, the equipment, the quick slots and the vitals, with pages for tasks, skills and the area's map.
/// The game clock stands still while it is open. Argument: the tab to show; the bag without one.
class PanelActor final : public UIPanelBase {
public:
    static constexpr int BagTab = 0, TaskTab = 1, SkillTab = 2, MapTab = 3;

    void onOpen() override;
    void onEnter() override;
    void onExit() override;
    void onGameMessage(int id, const EventData& data) override;
    void onButtonClick(Object& button) override;

private:
    // What it shows.
    void showVitals();
    void showGauge(const std::string& name, int value, int most);
    void showSelection();
    Ref<ItemGridBoxSet> boxOf(std::string_view list, int index) const;
    void reloadEquipmentBox(int slot);
    void loadQuickItem(int index);
    void loadQuickItems();

    // What the player does.
    void onItemGridClick(const ItemPtr& item);
    void onBagItemTipsCallBack(EnumTipsButton button, const ItemPtr& item);
    void useFromTips(const ItemData& item);
    void askToDestroy(int serial, int count);
    void onUseItem();
    void onLearn();
    void onBtnQuickSelect(Object& button, int index);

    BagList bag_;
    /// The bag stack tapped last, which the panel's own use and learn buttons act on.
    ItemPtr m_selectedItemData;
};

}  // namespace game
