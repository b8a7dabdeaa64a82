/*
 * Finds the frontmost interface object under a screen point and the object that takes a press
 * there. interfaceAt() walks the canvases, and frontmostIn() each object tree, from last to first,
 * so a later sibling wins. pressReceiver() then climbs from the hit to the nearest object with a
 * live handler that takes presses.
 */
#include "engine/ui/pointer.h"

#include <ranges>

#include "engine/ui/canvas.h"

namespace engine {

ENGINE_COMPONENT(PointerTrigger);

namespace {

bool takesPress(const Component& component) {
    const auto* handler = dynamic_cast<const PointerHandler*>(&component);
    return handler && component.isLive() && handler->takesPress();
}

// A component may stop the pointer without taking the press, which then goes to a handler further
// up.
bool stopsPointer(const Component& component) {
    if (!component.isLive()) return false;
    const auto* widget = dynamic_cast<const Widget*>(&component);
    return takesPress(component) || (widget && widget->blocksPointer());
}

// Children are tried first, even outside this object's rectangle, unless a live Mask refuses the
// point. Being inactive, or a live CanvasGroup that does not block, rules out the whole subtree.
Object* frontmostIn(Object& object, Vec2 point) {
    if (!object.isActiveSelf()) return nullptr;
    if (Ref<CanvasGroup> group = object.get<CanvasGroup>(); group && group->isLive() && !group->blocks) return nullptr;

    if (Ref<Mask> mask = object.get<Mask>(); !mask || !mask->isLive() || mask->admits(point)) {
        for (Object* child : object.childrenView() | std::views::reverse) {
            if (Object* hit = frontmostIn(*child, point)) return hit;
        }
    }
    const Ref<Rect> rect = object.get<Rect>();
    if (!rect || !rect->contains(point)) return nullptr;
    return std::ranges::any_of(object.componentsView(), [](const auto& c) { return stopsPointer(*c); }) ? &object
                                                                                                        : nullptr;
}

}  // namespace

void PointerTrigger::clear() {
    for (auto* signal : {&onDown, &onUp, &onClick, &onEnter, &onExit, &onDrag}) signal->clear();
}

Ref<Object> interfaceAt(Vec2 screenPoint) {
    for (Canvas* canvas : Canvas::all() | std::views::reverse) {
        if (Object* hit = frontmostIn(canvas->object(), screenPoint)) return hit;
    }
    return {};
}

Ref<Object> pressReceiver(Ref<Object> hit) {
    while (hit && std::ranges::none_of(hit->componentsView(), [](const auto& c) { return takesPress(*c); })) {
        hit = hit->parent();
    }
    return hit;
}

}  // namespace engine
