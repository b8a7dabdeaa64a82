#pragma once

#include "world/map/point_watch.h"

namespace game {

/// What is found only once, such as a can of petrol by the road: once its box has been emptied, the thing itself is
/// gone, body, reach and all, as a picked plant is, so that nothing is left standing that only says it is empty. Its
/// object is a child of the thing's interaction point, whose box never fills again.
class FoundOnce final : public PointWatch {
private:
    void look(OperationIconControl* point) override;
};

}  // namespace game
