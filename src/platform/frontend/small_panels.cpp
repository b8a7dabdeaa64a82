#include "platform/manager/sdk_manager.h"
#include "ui/framework/ui_manager.h"

namespace game {

/// Asks for a rating; the result is the number of stars, or 0.
class PanelReview final : public UIPanelBase {
    void onEnter() override {
        UIPanelBase::onEnter();
        ts = object().getAllInChildren<Toggle>();
        for (Ref<Toggle> star : ts) star->onValueChanged.add(this, [this, star](bool) { rate(indexOf(*star)); });
    }

    static int indexOf(const Toggle& star) { return star.object().name().back() - '0'; }

    void rate(int chosen) {
        for (Ref<Toggle> star : ts) star->setOnSilently(indexOf(*star) <= chosen);
        m_return = chosen + 1;
        close();
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_cancel") close();
    }

    std::vector<Ref<Toggle>> ts;
};
GAME_PANEL(Review);

/// Offers the publisher's help page.
class PanelForum final : public UIPanelBase {
    void onButtonClick(Object& button) override {
        if (button.name() == "btn_ok") SDKManager::Instance().openHelp();
        if (button.name() == "btn_ok" || button.name() == "btn_cancel") close();
    }
};
GAME_PANEL(Forum);

/// Introduces the game to a user who is new on this device.
class PanelBegin final : public UIPanelBase {
    void onButtonClick(Object& button) override {
        if (button.name() == "btn_close") close();
    }
};
GAME_PANEL(Begin);

/// A plea for a rating, which only its frame closes.
class PanelEvaluate final : public UIPanelBase {};
GAME_PANEL(Evaluate);

}  // namespace game
