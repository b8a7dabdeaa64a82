#pragma once

#include "foundation/prelude.h"

namespace game {

/// The controller of scene "start": shows the enter-game panel until the player is signed in, then the title.
class StartScene final : public Component {
public:
    enum class SDKState {
        none = 0,
        clickenter = 12,       ///< the enter-game panel is due
        clickenter_wait = 13,  ///< it is open
        startMenu = 14,        ///< the title is due
        startMenu_wait = 15,   ///< it is open, or a game started from it is running
    };
    /// Outlives the scene, so a return from a game needs no second sign-in.
    static inline SDKState mState = SDKState::none;

    void started() override;
    void frame() override;
};

}  // namespace game
