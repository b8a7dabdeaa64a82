#include <gmock/gmock.h>

#include "engine/runtime/scenes.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

enum Place : int { FarmFire = 2003, FarmWell = 2007 };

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
