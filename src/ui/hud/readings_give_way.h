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
/// the thumb; it gives way by its body, its outline and picture still drawn, so that it reads as the control it is.
///
/// A control also gives way, less far, to a thing that the player comes to use where it stands, a fire, a well, a box
/// or a farm plot, while it lies a few steps from him: the buttons at the bottom right hid the camp's fire and a plot
/// just built beside him, so that he had to walk on until they came out from under them to see where they were.
class ReadingsGiveWay final : public Component {
public:
    /// How much of a reading is left over a creature.
    static constexpr float FadedAlpha = 0.1f;
    /// How much of a control is left over a creature: its body, its fill, nearly clears and its outline is drawn the
    /// plainer for it, so that the control still reads as itself and the thumb finds it again; its picture stays
    /// whole unless the creature lies under the picture itself. Faded whole to 15 %, the attack stick was a faint ring
    /// over the infected that the player had to strike at that moment. A raider drawn under the attack stick's weapon
    /// in the far view kept 66 % of itself with the weapon at 35 %, and 72 % with it at 25 %.
    static constexpr float ControlBodyFadedAlpha = 0.1f, ControlPictureFadedAlpha = 0.25f;
    /// How much of a control's body is left over a thing to use that lies near him, enough to see the thing through
    /// it; its outline and picture stay whole.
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
        float faded;  ///< a reading's alpha over a creature
        bool isControl;
    };
    std::vector<Reading> readings_;
};

}  // namespace game
