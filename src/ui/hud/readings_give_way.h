#pragma once

#include <vector>

#include "foundation/prelude.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Fades the readings at the top of the main screen (the clock, the tide's countdown, the days-on-map line), the
/// settings and help buttons beside them and the controls at its bottom (the sticks, the quick bar and the buttons
/// round them) while a creature that may come at the player is drawn behind them, and brings them back once it is out.
/// Creatures come in at the top of the screen, where the readings lie, and from the camera's side under the controls,
/// and are seen there before they reach the player; a shooter or a thrower strikes from there. Whatever means him no
/// harm (plants, posted soldiers, shy beasts, people and pets) stands under them as the scenery does, and so does a
/// creature hidden there by what is drawn before it, such as one in a house under its roof. A faded control still takes
/// the thumb.
class ReadingsGiveWay final : public Component {
public:
    /// How much of a reading is left over a creature.
    static constexpr float FadedAlpha = 0.1f;
    /// How much of a control is left over a creature: enough for the thumb to find it again.
    static constexpr float ControlFadedAlpha = 0.25f;

    void started() override;
    void afterFrame() override;

private:
    struct Reading {
        Ref<Object> object;
        Ref<CanvasGroup> fader;
        float faded;
    };
    std::vector<Reading> readings_;
};

}  // namespace game
