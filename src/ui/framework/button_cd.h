#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/prelude.h"

namespace game {

/// Beside a button: after each click the button rests under a radial overlay that empties.
class ButtonCD final : public Component {
public:
    /// Seconds of rest after a click.
    float CD = 1;
    /// The overlay; when the template names none it is made at need, from `CDImage` or in the button's shape.
    Ref<Object> mImgCD;
    std::shared_ptr<Texture> CDImage;

    /// Starts, or restarts, a rest.
    void startCD(float sec);

    void fields(Fields& f) override { ENGINE_FIELDS(f, CD, mImgCD, CDImage); }
    void started() override;
    void enabled() override { endRest(); }
    void disabled() override { stopRoutines(); }

private:
    Image& overlay();
    Routine rest(float sec);
    void endRest();
};

}  // namespace game
