#pragma once

#include "foundation/prelude.h"

namespace game {

/// A place on a building where another piece's socket snaps on.
class BuildSocket final : public Component {
public:
    float radius = 0.5f;    ///< how near a partner must be
    bool autoTurn = false;  ///< a piece snapped by this socket faces as the partner does

    /// A socket in reach on another building, which must have a collider in reach too; or empty.
    Ref<BuildSocket> check() const;

    void fields(Fields& f) override;
};

}  // namespace game
