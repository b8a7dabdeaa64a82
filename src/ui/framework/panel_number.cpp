/*
 * Edits a number as text on a keypad: a button's name after the prefix is its key, and only ok
 * parses the digits and reports them. The display itself holds the state, and mNum merely fills it
 * on entering.
 */
#include "ui/framework/panel_number.h"

#include "ui/framework/ui_manager.h"

namespace game {

GAME_PANEL(Number);

namespace {

// The largest int, 2147483647, has ten digits.
constexpr std::size_t MostDigits = 10;
constexpr std::string_view KeyPrefix = "btn_";

}  // namespace

void PanelNumber::show(int num, Callback callback) {
    const Ref<PanelNumber> keypad = UIManager::inst().push<PanelNumber>(UIPanelType::Number);
    keypad->onNumInputCallBack = std::move(callback);
    keypad->mNum = num;
}

void PanelNumber::onEnter() {
    UIPanelBase::onEnter();
    setText("text_num", std::to_string(mNum));
}

void PanelNumber::onButtonClick(Object& button) {
    if (!button.name().starts_with(KeyPrefix)) return;
    const std::string key = button.name().substr(KeyPrefix.size());
    Text& display = child<Text>("text_num");
    const std::string digits = display.text();
    if (key == "ok") {
        if (const Callback callback = onNumInputCallBack) callback(parseInt(digits).value_or(0));
        close();
    } else if (key == "del") {
        display.setText(digits.size() > 1 ? digits.substr(0, digits.size() - 1) : "0");
    } else if (parseInt(key) && digits.size() < MostDigits) {
        // A lone 0 is replaced, so 0, 5, 0 reads 50.
        display.setText(digits == "0" ? key : digits + key);
    }
}

}  // namespace game
