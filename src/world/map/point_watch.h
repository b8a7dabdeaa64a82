#pragma once

#include "foundation/prelude.h"

namespace game {

class OperationIconControl;

/// A part of a thing that shows the state of the interaction point it hangs under, such as the water in a bucket or
/// a box that is gone once emptied. That state changes in the point's panel or with the weather, some seconds at a
/// time, so it looks again twice a second.
class PointWatch : public Component {
public:
    void started() override;
    void frame() override;

protected:
    /// Shows the state of `point`, the interaction point of its object's parent; null when there is none.
    virtual void look(OperationIconControl* point) = 0;

private:
    void lookAgain();
    float nextLook_ = 0;
};

}  // namespace game
