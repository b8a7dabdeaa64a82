#pragma once

#include "foundation/prelude.h"

namespace game {

/// The first scene: fades the channel's picture in and out on the image "bg" below it, then loads scene "update".
class SplashScene final : public Component {
public:
    void started() override { start(show()); }

private:
    Routine show();
};

}  // namespace game
