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
///
/// A control also gives way, less far, to a thing that the player comes to use where it stands, a fire, a well, a box
/// or a farm plot, while it lies a few steps from him: the buttons at the bottom right hid the camp's fire and a plot
/// just built beside him, so that he had to walk on until they came out from under them to see where they were.
class ReadingsGiveWay final : public Component {
public:
    /// How much of a reading is left over a creature.
    static constexpr float FadedAlpha = 0.1f;
    /// How much of a control is left over a creature: enough for the thumb to find it again.
    static constexpr float ControlFadedAlpha = 0.15f;
    /// How much of a control is left over a thing to use that lies near him: enough to see the thing through it.
    static constexpr float ControlOverAThingAlpha = 0.4f;
    /// How far from him a thing to use makes the controls give way: the lower corners of the screen show the ground
    /// up to about that far from him.
    static constexpr float ThingsNear = 10;

    void started() override;
    void afterFrame() override;

private:
    struct Reading {
        Ref<Object> object;
        Ref<CanvasGroup> fader;
        float faded;
        bool isControl;
    };
    std::vector<Reading> readings_;
};

}  // namespace game
