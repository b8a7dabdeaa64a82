/*
 * Lets the player pick a count by steps, by jumps to either end or on a keypad, and hands it over
 * on confirming. Both show forms push the panel through open, which then stores the callback.
 * onEnter reads the limit and price, and from there each change of the count goes through setNum.
 */
#include "ui/framework/panel_item_num.h"

#include "ui/framework/button_ex.h"
#include "ui/framework/panel_number.h"
#include "ui/framework/ui_manager.h"

namespace game {

GAME_PANEL(ItemNum);

namespace {

constexpr float RepeatSeconds = 0.1f;

void open(PanelArgs args, PanelItemNum::Callback callback) {
    UIManager::inst().push<PanelItemNum>(UIPanelType::ItemNum, std::move(args))->onNumInputCallBack =
        std::move(callback);
}

}  // namespace

void PanelItemNum::show(int nummax, Callback callback) { open({nummax}, std::move(callback)); }

void PanelItemNum::show(int nummax, int price, const std::string& itemname, const std::string& priceitemname,
                        Callback callback) {
    open({nummax, price, itemname, priceitemname}, std::move(callback));
}

void PanelItemNum::onEnter() {
    UIPanelBase::onEnter();
    max = m_param.intAt(0);
    // Set before setNum, which writes a total only when there is a price.
    mPrice = m_param.size() > 3 ? m_param.intAt(1) : 0;
    setNum(1);
    setText("txt_max", tr("s_itemnum_max", max));

    for (int by : {1, -1}) {
        ButtonEx& button = child<ButtonEx>(by > 0 ? "btn_add" : "btn_dec");
        button.LongPressIntervalTime = RepeatSeconds;
        // Without this, entering again with the same button would add a second handler and each
        // repeat would count twice.
        button.onLongPress.clear();
        button.onLongPress.add(this, [this, by] { step(by); });
    }

    setShown("priceinfo", mPrice > 0);
    if (mPrice > 0) {
        setText("txt_itemname", m_param.textAt(2));
        setText("txt_price", format("{0} x{1}", m_param.textAt(3), mPrice));
    }
}

void PanelItemNum::setNum(int value) {
    // With a max of 5, 9 becomes 5 and 0 becomes 1.
    num = std::max(1, std::min(max, value));
    setText("txt_num", std::to_string(num));
    // Widened before multiplying: 1,000 items at 3,000,000 each come to more than an int holds.
    if (mPrice > 0) setText("txt_total", std::to_string(std::int64_t{mPrice} * num));
}

void PanelItemNum::step(int by) { setNum(safeAdd(num, by)); }

void PanelItemNum::onButtonClick(Object& button) {
    const std::string& name = button.name();
    if (name == "btn_putitem") {
        if (const Callback callback = onNumInputCallBack) callback(num);
        close();
    } else if (name == "btn_add" || name == "btn_dec") {
        step(name == "btn_add" ? 1 : -1);
    } else if (name == "btn_min" || name == "btn_max") {
        setNum(name == "btn_min" ? 1 : max);
    } else if (name == "btn_num") {
        // The answer comes later, when this panel may be gone, so the Ref is tested first.
        PanelNumber::show(0, [self = Ref(this)](int typed) {
            if (self) self->setNum(typed);
        });
    }
}

}  // namespace game
