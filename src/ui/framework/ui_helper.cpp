/*
 * Text, row and button chores that panels share, built on the object tree and the object pool.
 * Lookups that must succeed throw with the names of the root and the child, while setText passes
 * over a missing text. Rows are borrowed from the pool by addRow and handed back by clearRows, so
 * whatever one use leaves on a row has to be undone before the next.
 */
#include "ui/framework/ui_helper.h"

#include "core/config/game_config.h"
#include "engine/ui/ui.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "foundation/pool/go_pool.h"

namespace game {

std::string tr(const std::string& key) { return GameConfig::getStr(key); }

void UIHelper::setText(Ref<Object> parent, std::string_view textname, std::string value) {
    if (const Ref<Text> text = ObjectHelper::FindEx<Text>(parent, textname)) text->setText(std::move(value));
}

std::string UIHelper::formatByteSize(std::int64_t bytes) {
    constexpr double Step = 1024;
    const double kilobytes = static_cast<double>(bytes) / Step;
    // The comparison is strict, so exactly 1048576 bytes still reads "1024.00KB"; 1536 bytes gives
    // "1.50KB" and 3145728 gives "3.00MB".
    return kilobytes > Step ? format("{0:F2}MB", kilobytes / Step) : format("{0:F2}KB", kilobytes);
}

Object& UIHelper::child(Object& root, std::string_view name) {
    if (const Ref<Object> found = root.findDeep(name)) return *found;
    throw std::runtime_error(format("{0} has no child \"{1}\"", root.name(), name));
}

void UIHelper::throwMissing(const Object& root, std::string_view name) {
    throw std::runtime_error(format("{0} has no child \"{1}\" with the component wanted", root.name(), name));
}

Object& UIHelper::addRow(Object& list, const std::string& prefab) {
    const Ref<Object> row = GOPool::inst().GetGameObjectWithPrefabName(prefab, list);
    if (!row) throw std::runtime_error("no row template " + prefab);
    // A pooled row may come back from another list with its old position and click handlers, so
    // both are reset before the caller wires it.
    Rect::of(*row).setAnchoredPosition({});
    ObjectHelper::setString(row);
    dropListeners(*row);
    return *row;
}

void UIHelper::clearRows(Object& list) {
    if (!list.isDoomed() && !GOPool::IsQuitting()) GOPool::inst().DestroyAllChildren(list);
}

void UIHelper::dim(Object& button, bool dimmed) { button.getOrAdd<CanvasGroup>()->setAlpha(dimmed ? DimmedAlpha : 1); }

void UIHelper::scrollToTop(Object& list) {
    if (const Ref<ScrollView> view = list.getInParents<ScrollView>()) view->scrollToTop();
}

void UIHelper::dropListeners(Object& root) {
    for (Ref<Button> button : root.getAllInChildren<Button>(Inactive::Include)) button->onClick.clear();
    for (Ref<Toggle> toggle : root.getAllInChildren<Toggle>(Inactive::Include)) toggle->onValueChanged.clear();
}

void UIHelper::playClick() { AudioManage::playAudioEffect("ui/button"); }

}  // namespace game
