/*
 * Shows a question with up to two buttons and hands the answer to a callback. The static show
 * methods go through open, which pushes the panel and then sets its fields; a tap stores the
 * result and closes, and the exit step reports it.
 */
#include "ui/framework/panel_confirm.h"

#include "foundation/object_helper.h"
#include "ui/framework/ui_manager.h"

namespace game {

GAME_PANEL(Confirm);
GAME_PANEL(ConfirmBig);
GAME_PANEL(ConfirmEx);

void ConfirmDialog::open(UIPanelType type, std::string content, Callback callback, int buttons, Titles titles) {
    const Ref<ConfirmDialog> dialog = UIManager::inst().push<ConfirmDialog>(type);
    dialog->onResultCallback = std::move(callback);
    dialog->mButtons = buttons;
    dialog->mButtonTitles = std::move(titles);
    dialog->_content = std::move(content);
    dialog->refresh();  // a frame may be drawn before the enter step
}

void ConfirmDialog::refresh() {
    // Titles may be fewer than the buttons: with one entry, ok gets it and cancel keeps
    // "s_cancel".
    const auto title = [&](std::size_t index, const char* usual) {
        return tr(mButtonTitles && index < mButtonTitles->size() ? (*mButtonTitles)[index] : usual);
    };
    setShown("btn_ok", mButtons & Buttons_ok);
    setShown("btn_cancel", mButtons & Buttons_cancel);
    setText("btn_ok", title(0, "s_ok"));
    setText("btn_cancel", title(1, "s_cancel"));
    setText("txt_content", _content);
    // A dialog entered again starts from cancel, not from the answer of its last use.
    mResult = PanelConfirmResult::cancel;
}

void ConfirmDialog::onEnter() {
    UIPanelBase::onEnter();
    refresh();
    UIHelper::scrollToTop(child("txt_content"));
}

void ConfirmDialog::onButtonClick(Object& button) {
    if (button.name() != "btn_ok" && button.name() != "btn_cancel") return;
    mResult = button.name() == "btn_ok" ? PanelConfirmResult::ok : PanelConfirmResult::cancel;
    close();
}

void ConfirmDialog::onExit() {
    // The callback is taken out of the member before it runs, so a repeated exit step cannot
    // report twice.
    if (const Callback callback = std::exchange(onResultCallback, {})) callback(mResult);
    onResultCallback = {};
    UIPanelBase::onExit();
}

void PanelConfirm::show(const std::string& content, Callback callback, PanelConfirmButtons buttons) {
    // A text of one or two bytes is never looked up as a key.
    const bool isKey = content.size() > 2 && ObjectHelper::isStringKey(content);
    // The value of none is 0, which would hide both buttons, so it becomes 255, which has the ok
    // bit and the cancel bit set.
    const int flags = buttons == PanelConfirmButtons::none ? Buttons_ok_cancel : static_cast<int>(buttons);
    open(UIPanelType::Confirm, isKey ? tr(content) : content, std::move(callback), flags, {});
}

void PanelConfirm::ask(const std::string& content, Ref<Entity> asker, std::function<void()> confirmed) {
    // Captures by copy, because the answer comes after ask has returned.
    show(content, [=](PanelConfirmResult result) {
        if (result == PanelConfirmResult::ok && asker) confirmed();
    });
}

void PanelConfirmBig::show(const std::string& content, Callback callback, int buttons, Titles buttonTitles) {
    open(UIPanelType::ConfirmBig, content, std::move(callback), buttons, std::move(buttonTitles));
}

void PanelConfirmEx::show(const std::string& content, Callback callback, int buttons, Titles buttonTitles) {
    open(UIPanelType::ConfirmEx, content, std::move(callback), buttons, std::move(buttonTitles));
}

}  // namespace game
