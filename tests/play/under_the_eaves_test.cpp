#include <gmock/gmock.h>

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int RainBarrel = 1027, ShedBin = 1029, CampBike = 1004;

/// Of points spread through what is drawn of `thing`, the share that nothing else drawn hides from the camera. His own
/// figure does not count: what he stands before he sees past by stepping aside.
float shareInSight(Object& thing, Object& player) {
    const Vec3 eye = Camera::main()->object().position();
    const std::optional<Bounds> drawn = drawnBounds(thing);
    if (!drawn) return 0;
    int seen = 0, all = 0;
    for (float u = 0.1f; u < 1; u += 0.2f) {
        for (float v = 0.1f; v < 1; v += 0.2f) {
            for (float w = 0.1f; w < 1; w += 0.2f) {
                const Vec3 point = glm::mix(drawn->min, drawn->max, Vec3(u, v, w));
                ++all;
                const bool hidden = std::ranges::any_of(MeshRenderer::live(), [&](MeshRenderer* other) {
                    const Object& part = other->object();
                    if (part.isInside(Ref(&thing)) || part.isInside(Ref(&player)) || !other->isEnabled()) return false;
                    return other->color().a >= 0.5f && other->crosses(eye, point);
                });
                seen += hidden ? 0 : 1;
            }
        }
    }
    return float(seen) / float(all);
}

// A newcomer at the camp walked up to the rain barrel under the eave of the big house's roof, and to the bin under the
// blue-roofed shed: he stood in the open and the roof stayed drawn, so that the thing whose button he had was hidden
// under it. Walked at from every side by the stick, whatever his first button is for is in sight as he stands there:
// what stands taller than he is before it gives way, as it does before him.
TEST(UnderTheEaves, WhatHisButtonIsForIsInSightFromEverySide) {
    constexpr float InSight = 0.7f;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.clearCreatures();
    int checked = 0;
    for (const int id : {RainBarrel, ShedBin, CampBike}) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        const Vec3 site(row.x, 0, row.z);
        for (float angle = 0; angle < 360; angle += 45) {
            const Vec3 way = turnAbout(Up, angle) * Vec3(0, 0, 1);
            game.teleport(site + way * 3.5f);
            game.wait(0.5f);
            game.steer(-way, 1.5f);
            game.wait(1);
            const Ref<OperationIconControl> first = OperationIconControl::FirstIcon();
            if (!first || first->id != id) continue;
            ++checked;
            const float share = shareInSight(first->object(), game.player().object());
            EXPECT_GE(share, InSight) << "row " << id << " from " << angle << "°, he at " << game.position().x << ", "
                                      << game.position().z;
            if (id == RainBarrel && angle == 45) game.screenshot("rain_barrel_under_the_eave");
        }
    }
    EXPECT_GT(checked, 8);
}

}  // namespace
}  // namespace test
