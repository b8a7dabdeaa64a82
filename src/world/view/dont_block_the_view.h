#pragma once

#include <array>

#include "engine/physics/physics.h"
#include "engine/runtime/signal.h"
#include "foundation/prelude.h"

namespace game {

/// Whatever is overhead counts as `roof`.
enum class enumRoofType : int { none, Roof, roof };

/// On the player: looks up twice a second and, under a roof, hides what lies wholly above the player's head.
class DontBlockTheView final : public Component {
public:
    Signal<enumRoofType> onUnderStateChanged;

    bool isUnder() const { return mRoof != enumRoofType::none; }

    void frame() override;

private:
    enumRoofType lookUp() const;
    void hideObjects();

    enumRoofType mRoof = enumRoofType::none;
    float m_tick = 0;  ///< seconds since the last look
    std::array<Hit, 128> hits;
};

}  // namespace game
