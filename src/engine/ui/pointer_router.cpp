/*
 * Turns touches and wheel turns into handler calls, keeping one Finger record per touch id.
 * route() refreshes the finger's event, lets hover() send exits and enters, and then goes on to
 * press(), move() or release(). The handlers that got a press or a drag are stored in the record,
 * so the matching end reaches the same ones wherever the finger is by then. Handler lists are
 * separate from the objects' component lists, and send() skips references that have become empty.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"

namespace engine {

namespace {

/// How far, in units, a finger may slip on a control before a list behind it takes over.
constexpr float DragThreshold = 16;

using Handlers = std::vector<Ref<Component>>;
using Call = void (PointerHandler::*)(const PointerEvent&);

PointerHandler* handlerOf(Ref<Component> component) { return dynamic_cast<PointerHandler*>(component.get()); }

template <class Wanted>
Handlers handlersOn(Ref<Object> object, Wanted wanted) {
    Handlers found;
    if (!object) return found;
    for (const auto& component : object->componentsView()) {
        const PointerHandler* handler = handlerOf(*component);
        if (handler && component->isLive() && wanted(*handler)) found.push_back(*component);
    }
    return found;
}

/// Nearest first.
Handlers handlersAbove(Ref<Object> object) {
    Handlers found;
    for (; object; object = object->parent()) {
        std::ranges::copy(handlersOn(object, [](const PointerHandler&) { return true; }), std::back_inserter(found));
    }
    return found;
}

// AlsoHidden serves the calls that come in pairs: a handler hidden after its pointerDown must
// still get its pointerUp.
enum class Reach { Live, AlsoHidden };

void send(const Handlers& handlers, Call call, const PointerEvent& event, Reach reach = Reach::Live) {
    for (Ref<Component> component : handlers) {
        if (!component || (reach == Reach::Live && !component->isLive())) continue;
        guarded([&] { (handlerOf(component)->*call)(event); });
    }
}

Handlers without(Handlers handlers, const Handlers& others) {
    std::erase_if(handlers, [&](Ref<Component> handler) { return std::ranges::count(others, handler) > 0; });
    return handlers;
}

// One object is enough because handlersOn() fills a list from a single object. The result is empty
// if the first handler is gone.
Ref<Object> ownerOf(const Handlers& handlers) {
    return !handlers.empty() && handlers.front() ? Ref<Object>(handlers.front()->object()) : nullptr;
}

/// Whether a finger that comes up here ends a tap on what it pressed. A panel that opened over the control
/// since the press does not swallow the tap: the player saw the control and not the panel.
bool liftsOn(Ref<Object> pressed, const PointerEvent& event) {
    if (!pressed) return false;
    // The receivers are compared, not the hits, since the finger may lie on a child of the pressed
    // control, such as its label.
    if (pressReceiver(event.over) == pressed) return true;
    const Ref<Rect> rect = pressed->get<Rect>();
    return rect && rect->contains(event.position);
}

}  // namespace

void PointerRouter::route(const Touch& touch) {
    // A counter, not a flag, so that a nested route() does not end the outer one's routing early.
    // The destructor below lowers it on each way out, including the early return after a press.
    ++routing_;
    struct Done {
        ~Done() { --routing_; }
    } done;
    Finger& finger = fingers_[touch.finger];
    // The host lost the end of this finger's last press.
    if (touch.phase == Touch::Down && finger.isDown) release(finger, false);

    PointerEvent& event = finger.event;
    event.finger = touch.finger;
    // Must be worked out before the position is overwritten. It stays zero while the finger is up,
    // so mere hovering never reaches move().
    event.delta = finger.isDown ? touch.position - event.position : Vec2();
    event.position = touch.position;
    // Comes before press(), which takes the object landed on from the event that hover() updates.
    hover(finger, interfaceAt(touch.position));

    if (touch.phase == Touch::Down) return press(finger);
    if (event.delta != Vec2()) move(finger);
    if (touch.phase == Touch::Up) {
        release(finger, true);
        hover(finger, nullptr);
        fingers_.erase(touch.finger);
    }
}

void PointerRouter::wheel(Vec2 position, float notches) {
    for (Ref<Component> component : handlersAbove(interfaceAt(position))) {
        // The nearest handler that uses the turn ends the search. An inner scroll view with
        // nothing to scroll answers false and so leaves the wheel to an outer one.
        if (handlerOf(component)->wheeled(notches)) return;
    }
}

void PointerRouter::hover(Finger& finger, Ref<Object> over) {
    finger.event.over = over;
    // Comparing whole chains of handlers keeps a control entered while the finger moves between
    // its children: its handlers are in both lists and get neither call.
    const Handlers before = std::exchange(finger.under, handlersAbove(over));
    send(without(before, finger.under), &PointerHandler::pointerExited, finger.event);
    send(without(finger.under, before), &PointerHandler::pointerEntered, finger.event);
}

void PointerRouter::press(Finger& finger) {
    finger.isDown = true;
    finger.landedOn = finger.event.over;
    finger.event.pressPosition = finger.event.position;

    const Ref<Object> receiver = pressReceiver(finger.landedOn);
    if (Ref<InputField> field = InputField::focused(); field && receiver != Ref<Object>(field->object())) {
        guarded([&] { field->unfocus(); });
    }
    // Goes to the whole chain, not just to the receiver; this is how a scroll view that takes no
    // press still stops gliding under a finger.
    for (Ref<Component> component : handlersAbove(finger.landedOn)) handlerOf(component)->pointerLanded();
    finger.pressed = handlersOn(receiver, [](const PointerHandler& handler) { return handler.takesPress(); });
    send(finger.pressed, &PointerHandler::pointerDown, finger.event, Reach::AlsoHidden);
}

void PointerRouter::move(Finger& finger) {
    if (finger.dragging.empty()) startDrag(finger);
    send(finger.dragging, &PointerHandler::dragged, finger.event);
}

void PointerRouter::startDrag(Finger& finger) {
    // Measured from the press and not from the last event, so slow, small steps add up until they
    // pass the threshold.
    const Vec2 movement = finger.event.position - finger.event.pressPosition;
    Handlers takers;
    for (Ref<Object> object = finger.landedOn; object && takers.empty(); object = object->parent()) {
        takers = handlersOn(object, [&](const PointerHandler& handler) { return handler.takesDrag(movement); });
    }
    if (takers.empty()) return;

    // A stick or a slider follows its own press at once.
    if (ownerOf(takers) != ownerOf(finger.pressed)) {
        // Another object takes over only after a real slip: at a scale factor of 2 the finger must
        // come 32 pixels. The press list is then emptied, which is why no click follows on
        // release.
        const Ref<Canvas> canvas = finger.landedOn->getInParents<Canvas>();
        if (glm::length(movement) < DragThreshold * (canvas ? canvas->scaleFactor() : 1)) return;
        send(std::exchange(finger.pressed, {}), &PointerHandler::pointerUp, finger.event, Reach::AlsoHidden);
    }
    finger.dragging = takers;
    send(takers, &PointerHandler::dragStarted, finger.event, Reach::AlsoHidden);
}

// Takes the lists out of the finger before calling anyone, so a nested call finds nothing left to
// end. The order is pointerUp, pointerClicked, dragEnded.
void PointerRouter::release(Finger& finger, bool mayClick) {
    finger.isDown = false;
    const Handlers pressed = std::exchange(finger.pressed, {});
    // Decided before pointerUp is sent, because a handler may move or hide the object in response.
    const bool clicks = mayClick && liftsOn(ownerOf(pressed), finger.event);
    send(pressed, &PointerHandler::pointerUp, finger.event, Reach::AlsoHidden);
    if (clicks) send(pressed, &PointerHandler::pointerClicked, finger.event);
    send(std::exchange(finger.dragging, {}), &PointerHandler::dragEnded, finger.event, Reach::AlsoHidden);
}

}  // namespace engine
