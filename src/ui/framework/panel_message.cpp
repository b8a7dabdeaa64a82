#include "ui/framework/panel_message.h"

#include "engine/ui/ui.h"
#include "foundation/object_helper.h"
#include "ui/framework/fade_in_out.h"
#include "ui/framework/ui_helper.h"

namespace game {

namespace {

constexpr float ShownSeconds = 1.8f;
constexpr float FadePerSecond = 0.5f;
/// Of the screen's height: below the readings at its top.
constexpr float ListTop = 0.82f;

}  // namespace

void PanelMessage::created() {
    inst = this;
    if (object().get<Layout>()) return;
    Rect::of(object()).set({0, 0}, {1, ListTop}, {}, {});
    object().add<Column>();
}

void PanelMessage::showMessage(const std::string& text) {
    if (!inst) return;
    UIHelper::playClick();
    const Ref<Object> line = GOPool::inst().GetGameObjectWithPrefabName("ui/PanelMessageLine.prefab", inst->object());
    if (!line) return;
    line->getInChildren<Text>()->setText(ObjectHelper::isStringKey(text) ? tr(text) : text);
    line->add<FadeInOut>()->fadeOut(ShownSeconds, FadePerSecond);
}

}  // namespace game
