#pragma once

#include "foundation/prelude.h"

namespace game {

/// The water in a bucket, drawn as high as the portions it holds and not at all when it is dry. Its object is a
/// child of the bucket's interaction point, and its own child "surface" is the water drawn full.
class BucketWater final : public Component {
public:
    void started() override;
    void frame() override;

private:
    void show();

    float nextLook_ = 0;
};

}  // namespace game
