/*
 * Shows the agreement in two forms that read their buttons the same way: a panel that reports
 * through m_return, and a component that is put on the scene's canvas and reports through a
 * callback. A button name goes through press, which yields 1, 0 or nothing, and nothing leaves the
 * dialog open.
 */
#include "platform/frontend/panel_agree.h"

#include "foundation/object_helper.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/tools.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/web_buttons.h"

namespace game {

namespace {

/// Opens the button's page if it has one; answers the dialog's result if it ends the dialog.
std::optional<int> press(const std::string& button) {
    openPageOfButton(button);
    if (button == "btn_ok") return 1;
    if (button == "btn_cancel") return 0;
    return {};
}

}  // namespace

class PanelAgree final : public UIPanelBase, public PointerHandler {
    void onButtonClick(Object& button) override {
        const std::optional<int> result = press(button.name());
        if (!result) return;
        m_return = *result;
        close();
    }

    void pointerClicked(const PointerEvent& event) override {
        if (const auto address = child<Text>("txt_content").linkAt(event.position)) Tools::OpenURL(*address);
    }
};
GAME_PANEL(Agree);

void lmrlAgreePanel::show(std::function<void(int)> callback) {
    const auto prefab = ResourcesManager::LoadRes<Template>("ui/PanelAgree.prefab");
    // Without the prefab no dialog appears and the callback is not called.
    if (!prefab) return;
    // The scene must already have a canvas, since the search result is dereferenced unchecked.
    Ref<Object> dialog = prefab->instantiate(Scenes::findComponent<Canvas>()->object());
    ObjectHelper::setString(dialog);
    dialog->add<lmrlAgreePanel>()->resultCallBack = std::move(callback);
}

void lmrlAgreePanel::started() {
    // Inactive buttons get the handler too, so one that is shown later still answers.
    for (Ref<Button> button : object().getAllInChildren<Button>(Inactive::Include)) {
        button->onClick.add(this, [this, button] { onBtnClick(button->object().name()); });
    }
}

void lmrlAgreePanel::onBtnClick(const std::string& button) {
    const std::optional<int> result = press(button);
    if (!result) return;
    // The callback runs before the destruction, while this component still holds it.
    if (resultCallBack) resultCallBack(*result);
    destroy(object());
}

}  // namespace game
