#pragma once

#include <vector>

#include "world/map/point_watch.h"

namespace game {

/// What hangs on a drying rack, drawn on it: its children are the places in the order of the rack's entries, each a
/// piece drawn white, shown while an entry hangs there and tinted with the colour of what that entry is, so that a
/// fish is seen hanging while it dries and another colour once it is dried. Its object is a child of the rack's
/// interaction point.
class RackPieces final : public PointWatch {
public:
    /// Item rows, and the colour of each; a row that is not listed hangs in the last colour.
    std::vector<int> kinds;
    std::vector<Color> colors;

    void fields(Fields& f) override;

private:
    void look(OperationIconControl* point) override;
    Color colourOf(int itemdef) const;
};

}  // namespace game
