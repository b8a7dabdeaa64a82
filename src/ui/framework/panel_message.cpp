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
/// Of the screen's height. While the radio speaks over the bottom of the main screen: below the readings at its top,
/// the task with what it names and the minimap with its map's name among them, so that a long line passes under them.
constexpr float BelowReadings = 0.7f;
/// Otherwise just above the stamina bar, clear of the bars over the heads of a fight around the player, which the
/// height below the readings is not.
constexpr float AboveTheStaminaBar = 0.235f;

/// Over the main screen the newest line keeps one place above the stamina bar and the older ones rise above it as
/// they fade, toward the player but not into the fight around him; under the readings, while the radio speaks there,
/// they pile down from there. Over any other panel the list moves up to the screen's edge, where it covers the least of
/// what is being read, and shows only the newest line there: the older ones wait above the edge until they have faded.
class ToastListPlace final : public Component {
public:
    void afterFrame() override {
        const auto& panels = UIManager::inst().showingPanels();
        const UIPanelType over = !panels.empty() && panels.back() ? panels.back()->PanelType : UIPanelType::none;
        const bool underReadings = over == UIPanelType::Guide && !UIManager::inst().showsAWindowBeside(*panels.back());
        const bool overWorld = underReadings || UIManager::liesOverTheWorld(over);
        const float top = !overWorld ? 1 : underReadings ? BelowReadings : AboveTheStaminaBar;
        const float raised = underReadings ? 0 : heightOfOlderLines() + (overWorld ? heightOfNewestsOwnRows() : 0);
        if (top == top_ && raised == raised_) return;
        top_ = top;
        raised_ = raised;
        Rect& list = Rect::of(object());
        list.set({0, 0}, {1, top}, {0, raised * list.pivot().y}, {0, raised});
    }

private:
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

    /// A long message is broken into several rows of text: above the stamina bar all but its first rise above the place
    /// of one, rather than reach down over the stamina bar and the quick bar.
    float heightOfNewestsOwnRows() const {
        Object* newest = nullptr;
        for (Object* line : object().childrenView()) {
            if (line->isActiveSelf()) newest = line;
        }
        const Ref<Text> words = newest ? newest->getInChildren<Text>() : Ref<Text>{};
        const auto rows = words ? static_cast<float>(words->lines().size()) : 0.0f;
        return rows > 1 ? Rect::of(words->object()).height() * (rows - 1) / rows : 0;
    }

    float top_ = AboveTheStaminaBar, raised_ = 0;
};

}  // namespace

void PanelMessage::created() {
    inst = this;
    if (object().get<Layout>()) return;
    Rect::of(object()).set({0, 0}, {1, AboveTheStaminaBar}, {}, {});
    object().add<Column>();
    object().add<ToastListPlace>();
}

void PanelMessage::showMessage(const std::string& text, const std::string& replaced) {
    withdraw(replaced);
    showMessage(text);
}

void PanelMessage::withdraw(const std::string& text) {
    if (!inst) return;
    for (Ref<Object> old : inst->object().children()) {
        const Ref<Text> words = old->isActiveSelf() ? old->getInChildren<Text>() : Ref<Text>{};
        if (words && words->text() == text) GOPool::inst().Destroy(old);
    }
}

void PanelMessage::showMessage(const std::string& text) { showLasting(text, ShownSeconds); }

void PanelMessage::showLasting(const std::string& text, float seconds) {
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
    line->add<FadeInOut>()->fadeOut(seconds, FadePerSecond);
}

void PanelMessage::showCount(const std::string& line, const std::string& replaced) {
    if (!inst) return;
    const auto& panels = UIManager::inst().showingPanels();
    if (!panels.empty() && panels.back()) panels.back()->keepCount(line, replaced);
    replaced.empty() ? showMessage(line) : showMessage(line, replaced);
}

void PanelMessage::clearMessages() {
    if (inst) GOPool::inst().DestroyAllChildren(inst->object());
}

}  // namespace game
