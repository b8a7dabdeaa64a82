#pragma once

#include <vector>

#include "engine/base/bounds.h"
#include "foundation/prelude.h"

namespace game {

class BuildSocket;

/// On the piece that the player is placing: snaps it to the buildings near it and knows whether it may stay.
class MovingBuilding final : public Component {
public:
    /// The piece being placed, or empty.
    static inline Ref<MovingBuilding> inst;

    bool locked = false;  ///< snapped in the latest frame
    bool canDown = true;  ///< the latest answer of `checkDown`

    /// Whether nothing but buildings is in the way, the piece does not stand within another of his for the most part,
    /// and it is snapped or has something to stand on.
    bool checkDown();

    void enabled() override;
    void started() override;
    void frame() override;
    void disabled() override;

private:
    Routine measureTwice();
    void measure();
    bool isBlocked() const;
    bool isWithinAnother() const;
    bool hasFooting() const;

    std::vector<Ref<BuildSocket>> sockets;
    Bounds m_bounds;  ///< around the solid colliders, from the piece's position and along its own axes
    int mLayer = 0;   ///< the piece's own, while it is on the layer that rays ignore
};

}  // namespace game
