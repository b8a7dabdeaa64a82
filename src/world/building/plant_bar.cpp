/*
 * Looks up the icons and texts of a pooled overlay by name when it is created, then keeps them
 * hidden until a caller shows them.
 */
#include "world/building/plant_bar.h"

#include "engine/ui/text.h"
#include "foundation/object_helper.h"
#include "world/player/head_bar.h"

namespace game {

Ref<PlantBar> PlantBar::create() {
    const Ref<Object> overlay = createOverlay("ui/plantBar.prefab");
    return overlay ? overlay->add<PlantBar>() : nullptr;
}

// Sets the texts and both icons but leaves the bar itself as it was, so the texts appear only
// after show(true). The icon flags change places here, because show takes fertiliser first.
void PlantBar::updateState(const std::string& title, const std::string& state, bool needw, bool needf) {
    if (mTxt_name) mTxt_name->setText(title);
    if (mTxt_state) mTxt_state->setText(state);
    show(needf, needw);
}

void PlantBar::show(bool needf, bool needw) {
    mImgFertilizer->setActive(needf);
    mImgWater->setActive(needw);
}

void PlantBar::show(bool v) { mBar->setActive(v); }

void PlantBar::destroy() { GOPool::DestroyGameObject(object()); }

void PlantBar::created() {
    mImgFertilizer = ObjectHelper::FindEx(object(), "imgFertilizer");
    mImgWater = ObjectHelper::FindEx(object(), "imgWater");
    mBar = object().find("bar");
    mTxt_name = ObjectHelper::FindEx<Text>(mBar, "txt_name");
    mTxt_state = ObjectHelper::FindEx<Text>(mBar, "txt_state");
    show(false, false);
    show(false);
}

}  // namespace game
