#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// A box for trying the keyboard. Nothing reads what is typed.
class PanelChatInput final : public UIPanelBase {
public:
    void onButtonClick(Object& button) override {
        if (button.name() == "btn_ok") close();
    }
};

GAME_PANEL(ChatInput);

}  // namespace

}  // namespace game
