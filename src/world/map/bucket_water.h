#pragma once

#include "world/map/point_watch.h"

namespace game {

/// The water in a bucket, drawn as high as the portions it holds and not at all when it is dry. Its object is a
/// child of the bucket's interaction point, and its own child "surface" is the water drawn full.
class BucketWater final : public PointWatch {
private:
    void look(OperationIconControl* point) override;
};

}  // namespace game
