#pragma once

#include <optional>

#include "ui/framework/ui_panel_base.h"

namespace game {

enum class PanelConfirmResult { ok = 0, cancel = 1 };
enum class PanelConfirmButtons { none = 0, ok = 1, cancel = 2 };

/// What the three confirm dialogs share. The result is reported on every close; it is cancel unless ok was tapped.
class ConfirmDialog : public UIPanelBase {
public:
    using Callback = std::function<void(PanelConfirmResult)>;
    /// For the ok and the cancel button: keys or texts.
    using Titles = std::optional<std::vector<std::string>>;
    enum : int { Buttons_none = 0, Buttons_ok = 1, Buttons_cancel = 2, Buttons_ok_cancel = 255 };

    const std::string& content() const { return _content; }

    Callback onResultCallback;
    int mButtons = Buttons_ok_cancel;
    Titles mButtonTitles;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(Object& button) override;

protected:
    static void open(UIPanelType type, std::string content, Callback callback, int buttons, Titles titles);

private:
    void refresh();

    std::string _content;
    PanelConfirmResult mResult = PanelConfirmResult::cancel;
};

class PanelConfirm final : public ConfirmDialog {
public:
    using UIPanelBase::show;
    /// `content` is a text or a key. `none` shows both buttons.
    static void show(const std::string& content, Callback callback = {},
                     PanelConfirmButtons buttons = PanelConfirmButtons::none);
    /// Calls `confirmed` only for ok, and only if `asker` is still there, so it may capture the asker.
    static void ask(const std::string& content, Ref<Entity> asker, std::function<void()> confirmed);
};

/// For a long text, which is shown as it is.
class PanelConfirmBig final : public ConfirmDialog {
public:
    using UIPanelBase::show;
    static void show(const std::string& content, Callback callback = {}, int buttons = Buttons_ok_cancel,
                     Titles buttonTitles = {});
};

/// With wide buttons for titles of their own. The text is shown as it is.
class PanelConfirmEx final : public ConfirmDialog {
public:
    using UIPanelBase::show;
    static void show(const std::string& content, Callback callback = {}, int buttons = Buttons_ok_cancel,
                     Titles buttonTitles = {});
};

}  // namespace game
