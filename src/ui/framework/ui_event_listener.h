#pragma once

#include "engine/ui/pointer.h"
#include "foundation/prelude.h"

namespace game {

/// Added to an object to hear its pointer events.
class UIEventListener final : public PointerTrigger {
public:
    using UIEventProxy = Signal<const PointerEvent&>;

    // `onDrag` and `clear` are the base's.
    UIEventProxy& OnClick = onClick;
    UIEventProxy& OnMouseEnter = onEnter;
    UIEventProxy& OnMouseExit = onExit;
    UIEventProxy& onPointerDown = onDown;
    UIEventProxy& onPointerUp = onUp;
};

}  // namespace game
