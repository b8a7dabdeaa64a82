/*
 * Twice a second a ray goes up from the object; its answer becomes the stored roof state, and
 * listeners are told when that state changes. While the state says covered, the same look sweeps a
 * flat box upwards and asks what it meets to hide for 1.2 seconds. That is longer than the 0.5
 * between looks, so the request is renewed before it runs out.
 */
#include "world/view/dont_block_the_view.h"

#include "core/config/game_config.h"
#include "foundation/object_helper.h"
#include "world/view/block_view_object.h"

namespace game {

ENGINE_COMPONENT(DontBlockTheView);

namespace {

constexpr float LookInterval = 0.5f, HideSeconds = 1.2f;
constexpr float LookHeight = 1, LookLength = 10;
constexpr float HeadHeight = 1.8f, SweepLength = 12;
constexpr Vec3 SweepHalfSize{4, 0.01f, 4};
constexpr int MostLevels = 5;

}  // namespace

void DontBlockTheView::frame() {
    m_tick += Time::delta();
    if (m_tick < LookInterval) return;
    m_tick = 0;

    if (const enumRoofType overhead = lookUp(); overhead != mRoof) {
        mRoof = overhead;
        onUnderStateChanged(mRoof);
    }
    if (isUnder()) hideObjects();
}

enumRoofType DontBlockTheView::lookUp() const {
    const LayerMask shelters = Layers::mask({"roof", "Roof", "ground", "building", "hideRoof", "umbrella"});
    const bool covered = Physics::raycast(object().position() + Up * LookHeight, Up, LookLength, shelters).has_value();
    return covered ? enumRoofType::roof : enumRoofType::none;
}

void DontBlockTheView::hideObjects() {
    const Volume sweep = Volume::box(object().position() + Up * HeadHeight, SweepHalfSize);
    for (const Hit& hit : Physics::castAll(sweep, Up, SweepLength, hits, GameConfig::layerMask_dontBlockView)) {
        // The sweep starts 1.8 above the object's position. A collider whose lowest point is below
        // that, such as a wall that rises from the floor, is left in sight.
        if (hit.collider->bounds().min.y < sweep.center.y) continue;
        const Ref<Object> whole = ObjectHelper::findParent(hit.object(), MostLevels);
        // A roof that is being placed stays in sight, and must get its own layer back afterwards.
        if (whole->layer() == GameConfig::Layer_ignoreRaycast) continue;
        whole->getOrAdd<BlockViewObject>()->hideRender(HideSeconds);
    }
}

}  // namespace game
