/*
 * Looks up the portions that GameData stores under the point's id and turns them into the vertical
 * scale of the child "surface".
 */
#include "world/map/bucket_water.h"

#include "core/state/game_data.h"
#include "world/map/operation_icon_control.h"

namespace game {

ENGINE_COMPONENT(BucketWater);

namespace {

/// Even one portion shows above the bottom.
constexpr float LeastLevel = 0.15f;

}  // namespace

void BucketWater::look(OperationIconControl* point) {
    // No point counts as 0 portions, which hides the water.
    const int portions = point ? GameData::inst().bucketWater(point->id) : 0;
    const Ref<Object> surface = object().find("surface");
    if (!surface) return;
    surface->setActive(portions > 0);
    const float level =
        std::max(LeastLevel, static_cast<float>(portions) / static_cast<float>(GameConfig::Buchet2Bottle));
    // Capped at 1, so that a count above Buchet2Bottle draws no higher than full.
    surface->setLocalScale({1, std::min(level, 1.0f), 1});
}

}  // namespace game
