/*
 * Keeps a running average of the real frame time and writes it to a label on a canvas of its own,
 * which it makes again whenever the label is gone.
 */
#include "world/flow/fps_display.h"

#include "engine/runtime/application.h"
#include "engine/ui/ui.h"

namespace game {

ENGINE_COMPONENT(FPSDisplay);

namespace {
constexpr float Smoothing = 0.1f;
constexpr int FontPercent = 3;  // of the screen's height
constexpr int AboveAllPanels = 1000;
}  // namespace

void FPSDisplay::frame() {
    // A tenth of the difference is taken over each frame: from 10 ms, one frame of 30 ms moves the
    // average to 12.
    deltaTime += (Time::realDelta() - deltaTime) * Smoothing;
    // The panel manager destroys every other canvas when a scene starts.
    if (!label_) createLabel();
    const int pixels = toInt(Application::screenSize().y) * FontPercent / 100;
    // The canvas scales its text, so the size is divided by that factor: at a height of 1080, 32
    // pixels become 16 at a scale of 2.
    label_->setFontSize(static_cast<float>(pixels) / canvas_->scaleFactor());
    label_->setText(format("{0:0.0} ms ({1:0} fps)", deltaTime * 1000, deltaTime > 0 ? 1 / deltaTime : 0));
}

void FPSDisplay::disabled() {
    if (canvas_) destroy(canvas_->object());
}

void FPSDisplay::createLabel() {
    const Ref<Object> root = Object::create("FPSDisplay");
    root->setActive(false);
    canvas_ = root->add<Canvas>();
    canvas_->order = AboveAllPanels;
    root->setActive(true);

    const Ref<Rect> rect = Rect::create("txt_fps", root);
    rect->fillParent();
    label_ = rect->object().add<Text>();
    label_->setAlign(Align::TopLeft);
    label_->setColor({});
}

}  // namespace game
