#include "world/player/player_input.h"

#include "engine/ui/canvas.h"

namespace game {

bool PlayerInput::coversWriting(const Area& area) {
    if (!writing || !writing->isLive() || writing->text().empty()) return false;
    for (Ref<Object> above = writing->object(); above; above = above->parent()) {
        const Ref<CanvasGroup> group = above->get<CanvasGroup>();
        if (group && group->isLive() && group->alpha() <= 0) return false;  // the main screen is hidden
    }
    // The margin is in the text's own units, so that it shrinks with the banner as it flies.
    const Area lines = writing->linesArea().grown(ControlMargin);
    const Vec2 a = writing->rect().toScreen(lines.min), b = writing->rect().toScreen(lines.max);
    const Area letters{glm::min(a, b), glm::max(a, b)};
    return !letters.isEmpty() && !letters.within(area).isEmpty();
}

}  // namespace game
