#include "ui/framework/panel_message.h"

#include "engine/ui/ui.h"
#include "foundation/object_helper.h"
#include "ui/framework/fade_in_out.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

constexpr float ShownSeconds = 1.8f;
constexpr float FadePerSecond = 0.5f;
/// Of the screen's height: just below the clock and the tide's countdown, between the task and the minimap, so that a
/// long line passes beside them, and well above the bars over the heads of a fight within reach.
constexpr float BelowReadings = 0.84f;

/// The newest line keeps one place and the older ones rise above it as they fade, so that lines never pile down into
/// the fight around the player. Over any other panel that place is the screen's edge, where it covers the least of
/// what is being read, and the older lines wait above the edge.
class ToastListPlace final : public Component {
public:
    void afterFrame() override {
        const auto& panels = UIManager::inst().showingPanels();
        const bool overWorld = !panels.empty() && panels.back() && isOverlay(panels.back()->PanelType);
        const float top = overWorld ? BelowReadings : 1;
        const float raised = heightOfOlderLines();
        if (top == top_ && raised == raised_) return;
        top_ = top;
        raised_ = raised;
        Rect& list = Rect::of(object());
        list.set({0, 0}, {1, top}, {0, raised * list.pivot().y}, {0, raised});
    }

private:
    static bool isOverlay(UIPanelType panel) {
        using enum UIPanelType;
        // The radio speaks over the bottom of the main screen and leaves its readings at the top in sight.
        return panel == Main || panel == PickProgress || panel == LoadAmmo || panel == Blood || panel == MotorControl ||
               panel == Guide;
    }

    /// The newest line is the last.
    float heightOfOlderLines() const {
        float height = 0, newest = 0;
        for (Object* line : object().childrenView()) {
            if (!line->isActiveSelf()) continue;
            height += newest;
            newest = Rect::of(*line).height();
        }
        return height;
    }

    float top_ = BelowReadings, raised_ = 0;
};

}  // namespace

void PanelMessage::created() {
    inst = this;
    if (object().get<Layout>()) return;
    Rect::of(object()).set({0, 0}, {1, BelowReadings}, {}, {});
    object().add<Column>();
    object().add<ToastListPlace>();
}

void PanelMessage::showMessage(const std::string& text, const std::string& replaced) {
    if (!inst) return;
    for (Ref<Object> old : inst->object().children()) {
        const Ref<Text> words = old->isActiveSelf() ? old->getInChildren<Text>() : Ref<Text>{};
        if (words && words->text() == replaced) GOPool::inst().Destroy(old);
    }
    showMessage(text);
}

void PanelMessage::showMessage(const std::string& text) {
    if (!inst) return;
    UIHelper::playClick();
    const std::string shown = ObjectHelper::isStringKey(text) ? tr(text) : text;
    // A message said again while it is still on show moves to the newest place and starts its time afresh, so that
    // a repeated cause does not stack copies of one line over the screen.
    const std::vector<Ref<Object>> lines = inst->object().children();
    for (Ref<Object> old : lines) {
        const Ref<Text> words = old->isActiveSelf() ? old->getInChildren<Text>() : Ref<Text>{};
        if (words && words->text() == shown) GOPool::inst().Destroy(old);
    }
    const Ref<Object> line = GOPool::inst().GetGameObjectWithPrefabName("ui/PanelMessageLine.prefab", inst->object());
    if (!line) return;
    line->getInChildren<Text>()->setText(shown);
    line->add<FadeInOut>()->fadeOut(ShownSeconds, FadePerSecond);
}

void PanelMessage::clearMessages() {
    if (inst) GOPool::inst().DestroyAllChildren(inst->object());
}

}  // namespace game
