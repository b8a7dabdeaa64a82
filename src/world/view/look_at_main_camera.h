#pragma once

#include "foundation/prelude.h"

namespace game {

/// Keeps its object's forward direction on the main camera.
class LookAtMainCamera final : public Component {
public:
    void frame() override;
};

}  // namespace game
