#pragma once

#include "foundation/prelude.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace game {

/// Shows the smoothed frame time in the top left corner, over everything. Put it in a scene to diagnose it.
class FPSDisplay final : public Component {
public:
    void frame() override;
    void disabled() override;

private:
    void createLabel();

    float deltaTime = 0;
    Ref<Canvas> canvas_;
    Ref<Text> label_;
};

}  // namespace game
