#pragma once

#include "support/app/panel_test.h"
#include "support/scenery.h"
#include "world/building/building_controller.h"

namespace test {

/// The shipped content on bare ground at y = 0, with a camera, a sun, and a body that counts as the player.
class YardTest : public PanelTest {
protected:
    static constexpr engine::Vec3 FarAway{20, 0, 20};

    void SetUp() override;

    /// Puts the player there, and lets the triggers notice.
    void standAt(engine::Vec3 position);
    /// Whether the player gets from one point to the other in a straight line.
    bool canWalk(engine::Vec3 from, engine::Vec3 to);
    /// Aims the camera as the game does, from `zoom` times as far.
    void watch(engine::Vec3 point, float zoom = 1);

    /// An instance of obj/obj{src}.prefab.
    static engine::Ref<engine::Object> place(int src, engine::Vec3 position = {}, float heading = 0);
    /// A building of that recipe with its record, at no cost.
    engine::Ref<game::BuildingController> build(int recipe, engine::Vec3 position = {}, float heading = 0);

    engine::Ref<engine::Object> player, camera;
};

}  // namespace test
