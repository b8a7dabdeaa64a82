#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

enum Place : int { FarmFire = 2003, FarmWell = 2007 };

/// Where a ray first meets a triangle, as a distance along it.
std::optional<float> meet(Vec3 from, Vec3 way, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, p = glm::cross(way, ac);
    const float det = glm::dot(ab, p);
    if (std::abs(det) < 1e-7f) return {};
    const Vec3 t = from - a;
    const float u = glm::dot(t, p) / det;
    const Vec3 q = glm::cross(t, ab);
    const float v = glm::dot(way, q) / det, along = glm::dot(ac, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || along < 0) return {};
    return along;
}

/// How far the drawn object reaches from `centre` toward `way`: where lines that come at it from there, at the height
/// of a man, first meet its triangles.
float drawnReach(const Object& thing, Vec3 centre, Vec3 way) {
    constexpr float Far = 10, Across = 2.5f, Spacing = 0.1f;
    const Vec3 side = glm::cross(Up, way);
    float nearest = Far;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        const Object& part = renderer->object();
        for (const auto& piece : renderer->mesh()->parts()) {
            const auto corner = [&](std::size_t i) { return part.toWorld(piece.vertices[piece.indices[i]].position); };
            for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
                const Vec3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
                for (const float height : {0.15f, 0.4f, 0.8f, 1.2f, 1.6f}) {
                    for (float across = -Across; across <= Across; across += Spacing) {
                        const Vec3 from = centre + way * Far + side * across + Up * height;
                        if (const auto hit = meet(from, -way, a, b, c)) nearest = std::min(nearest, *hit);
                    }
                }
            }
        }
    }
    return Far - nearest;
}

class SolidObjects : public testing::Test {
protected:
    SolidObjects() { game.clearCreatures(); }

    /// Walks at the object from its four sides, and answers how far the player's side stayed from what is drawn on
    /// each: below 0 where he went into it.
    std::vector<float> gapsAround(const Object& thing) {
        constexpr float Start = 4, Walk = 3;
        const Vec3 centre = thing.position();
        const float radius = game.player().mController->radius();
        std::vector<float> gaps;
        for (float angle = 0; angle < 360; angle += 90) {
            const Vec3 way = turnAbout(Up, angle) * thing.forward();
            game.player().setPosAndRotate(centre + way * Start, {});
            game.wait(0.3f);
            game.steer(-way, Walk);
            const float stop = glm::dot(game.position() - centre, way) - radius;
            gaps.push_back(stop - drawnReach(thing, centre, way));
        }
        game.screenshot("solid_" + thing.name());
        return gaps;
    }

    Object& mapObject(int id) { return findLive(OperationIconControl::mInstances, id)->object(); }

    Playtest game = Playtest::training();
};

TEST_F(SolidObjects, StopThePlayerAtTheirDrawnEdge) {
    // A box round a rounded shape stops him a little short of it.
    constexpr float Inside = -0.03f, Short = 0.25f;
    game.teleportTo(FarmFire);
    const Ref<Object> tractor = Scenes::findObject("tractor");
    ASSERT_TRUE(tractor);
    for (const Ref<Object> thing : {Ref<Object>(mapObject(FarmFire)), Ref<Object>(mapObject(FarmWell)), tractor}) {
        const std::vector<float> gaps = gapsAround(*thing);
        EXPECT_THAT(gaps, testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short)))) << thing->name();
    }
}

}  // namespace
}  // namespace test
