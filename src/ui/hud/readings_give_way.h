#pragma once

#include <vector>

#include "foundation/prelude.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Fades the readings at the top of the main screen (the clock, the tide's countdown, the days-on-map line) while a
/// creature that may come at the player is drawn behind them, and brings them back once it is out. Creatures come in
/// at the top of the screen, where those readings lie, and are seen there before they reach the player. Whatever means
/// him no harm (plants, posted soldiers, shy beasts, people and pets) stands under them as the scenery does.
class ReadingsGiveWay final : public Component {
public:
    /// How much of a reading is left over a creature.
    static constexpr float FadedAlpha = 0.1f;

    void started() override;
    void afterFrame() override;

private:
    struct Reading {
        Ref<Object> object;
        Ref<CanvasGroup> fader;
    };
    std::vector<Reading> readings_;
};

}  // namespace game
