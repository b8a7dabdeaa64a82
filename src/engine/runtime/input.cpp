/*
 * Queues what the host reports as closures and runs them in order when the frame calls
 * `deliverInput`. Held axes skip the queue and change at once.
 */
#include "engine/runtime/input.h"

#include <functional>
#include <set>
#include <utility>

#include "engine/base/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_router.h"

namespace engine {

namespace {

std::vector<std::function<void()>> pending;
PointerRouter router;
Vec2 heldAxes;
std::set<int> fingersDown;
bool pressedThisFrame = false;

}  // namespace

void Input::touch(Touch touch) {
    pending.push_back([touch] {
        if (touch.phase == Touch::Down) {
            fingersDown.insert(touch.finger);
            pressedThisFrame = true;
        }
        if (touch.phase == Touch::Up) fingersDown.erase(touch.finger);
        router.route(touch);
    });
}

void Input::wheel(Vec2 position, float notches) {
    pending.push_back([position, notches] { router.wheel(position, notches); });
}

void Input::typeText(std::string text) {
    pending.push_back([text = std::move(text)] {
        // The focus is looked up on delivery, so events queued earlier may still change which
        // field gets the text.
        if (Ref<InputField> field = InputField::focused()) field->type(text);
    });
}

void Input::pressEditKey(EditKey key) {
    pending.push_back([key] {
        if (Ref<InputField> field = InputField::focused()) field->press(key);
    });
}

void Input::pressKey() {
    pending.push_back([] { pressedThisFrame = true; });
}

void Input::setAxes(Vec2 axes) { heldAxes = axes; }
Vec2 Input::axes() { return heldAxes; }
// A tap that goes down and up between two frames leaves `fingersDown` empty, but the flag still
// reports it.
bool Input::anyPress() { return pressedThisFrame || !fingersDown.empty(); }
bool Input::wantsText() { return bool(InputField::focused()); }

void detail::deliverInput() {
    pressedThisFrame = false;
    // The queue is emptied first, so input reported during delivery waits for the next frame.
    for (const auto& deliver : std::exchange(pending, {})) guarded(deliver);
}

}  // namespace engine
