/*
 * Blocks a button after a click and counts the rest down on a radial overlay. A click starts
 * `rest`, which disables the button and empties the overlay frame by frame until `endRest` undoes
 * both.
 */
#include "ui/framework/button_cd.h"

namespace game {

ENGINE_COMPONENT(ButtonCD);

namespace {

constexpr Color PlainOverlay{0.2f, 0.2f, 0.2f, 0.7f};

}  // namespace

void ButtonCD::started() {
    object().get<Button>()->onClick.add(this, [this] { startCD(CD); });
}

Image& ButtonCD::overlay() {
    if (!mImgCD) {
        mImgCD = Object::create("img_cd", object());
        Rect::of(*mImgCD);
        const Ref<Image> image = mImgCD->add<Image>();
        image->fill = FillMethod::Radial;
        image->blocks = false;
        CDImage ? image->setPicture(CDImage) : image->setColor(PlainOverlay);
        if (const Ref<Image> face = object().get<Image>()) image->radius = face->radius;
    }
    return *mImgCD->get<Image>();
}

void ButtonCD::startCD(float sec) {
    // A rest still running would otherwise reach its end first and free the button early.
    stopRoutines();
    start(rest(sec));
}

Routine ButtonCD::rest(float sec) {
    object().get<Button>()->setInteractable(false);
    overlay().setEnabled(true);
    overlay().setFillAmount(1);
    co_await nextFrame();
    // With `sec` at 0 the loop is skipped, so nothing is divided by zero.
    for (float left = sec; left > 0;) {
        left -= Time::delta();
        overlay().setFillAmount(left / sec);
        co_await nextFrame();
    }
    endRest();
}

void ButtonCD::endRest() {
    object().get<Button>()->setInteractable(true);
    // This also runs on enabling, when there may be no overlay yet; `overlay()` would make one.
    if (!mImgCD) return;
    overlay().setFillAmount(0);
    overlay().setEnabled(false);
}

}  // namespace game
