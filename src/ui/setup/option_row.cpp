/*
 * Keeps one option's chosen index and shows its title. Arrows and outside callers go through the
 * same setter, which tells the listener whether a button made the change.
 */
#include "ui/setup/option_row.h"

#include "engine/ui/ui.h"
#include "ui/framework/ui_helper.h"

namespace game {

PanelOption_option& PanelOption_option::create(const GameOptionInfo& info, Object& parent) {
    PanelOption_option& row = *UIHelper::addRow(parent, "ui/PanelOptionListItem.prefab").add<PanelOption_option>();
    // Only the address is kept, so the option's data must outlive the row.
    row.info_ = &info;
    UIHelper::setText(row.object(), "txt_desc", tr(info.name));
    row.setOptionValue(info.def);
    row.wireArrow("btn_left", -1);
    row.wireArrow("btn_right", 1);
    return row;
}

int PanelOption_option::choices() const {
    // The shorter list sets the limit, so an index is valid in both.
    return static_cast<int>(std::min(info_->titles.size(), info_->values.size()));
}

void PanelOption_option::wireArrow(std::string_view name, int step) {
    UIHelper::child<Button>(object(), name).onClick.add(this, [this, step] {
        // Wraps around: with 4 choices, left from 0 gives (0 - 1 + 4) mod 4 = 3.
        UIHelper::playClick();
        setOptionValue(safeMod(val + step + choices(), choices()), true);
    });
}

void PanelOption_option::setOptionValue(int value, bool byButton) {
    if (value < 0 || value >= choices()) return;
    val = value;
    setTitle(info_->titles[value]);
    if (onValueChanged) onValueChanged(info_->id, val, byButton);
}

void PanelOption_option::setTitle(const std::string& title) { UIHelper::setText(object(), "txt_level", title); }

}  // namespace game
