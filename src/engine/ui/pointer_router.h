#pragma once

#include <map>
#include <vector>

#include "engine/runtime/input.h"
#include "engine/ui/pointer.h"

namespace engine {

/// Follows each finger and turns what it does into the calls of `PointerHandler`.
class PointerRouter {
public:
    void route(const Touch& touch);
    void wheel(Vec2 position, float notches);
    /// Whether what runs now runs because a finger came down, moved or lifted: a panel that closes outside it went
    /// by itself, and not at the player's tap.
    static bool isRouting() { return routing_ > 0; }

private:
    using Handlers = std::vector<Ref<Component>>;

    struct Finger {
        PointerEvent event;
        bool isDown = false;
        Ref<Object> landedOn;
        Handlers under, pressed, dragging;
    };

    static void hover(Finger& finger, Ref<Object> over);
    static void press(Finger& finger);
    static void move(Finger& finger);
    static void startDrag(Finger& finger);
    static void release(Finger& finger, bool mayClick);

    std::map<int, Finger> fingers_;
    static inline int routing_ = 0;
};

}  // namespace engine
