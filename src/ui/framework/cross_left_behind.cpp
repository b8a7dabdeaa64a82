#include "ui/framework/cross_left_behind.h"

#include "engine/runtime/frame_loop.h"
#include "engine/ui/image.h"

namespace game {

void CrossLeftBehind::leave(const Rect& cross, Ref<Object> layer) {
    clear();
    if (!layer || !cross.object().isActive()) return;
    const Area area = cross.screenArea();
    const Rect& onto = Rect::of(*layer);
    // The layer's units may not be pixels of the screen.
    const Vec2 perUnit = onto.screenArea().size() / glm::max(onto.size(), Vec2{1});
    const Ref<Rect> spot = Rect::create("cross_left_behind", layer, area.size() / glm::max(perUnit, Vec2{1e-3f}));
    spot->ignoreLayout = true;
    spot->object().setPosition(Vec3{area.center(), 0});
    spot->object().add<Image>();  // blank: it shows nothing, but stops the finger
    spot->object().add<CrossLeftBehind>()->until_ = Time::realNow() + Seconds;
    left_ = Ref<Object>(spot->object());
}

void CrossLeftBehind::clear() {
    if (left_) destroy(std::exchange(left_, {}));
}

void CrossLeftBehind::frame() {
    if (Time::realNow() >= until_) clear();
}

}  // namespace game
