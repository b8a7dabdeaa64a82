#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

// As a newcomer met it at the outpost: standing behind the army truck by the well, the truck gave way to show him and
// was drawn so faint that only its shadow was seen, and he took it for a thing with no body that he had walked into.
// What fades to show him is still seen to stand there: a ghost of itself, not gone.
TEST(FadedThings, StillShowThatTheyStandThere) {
    constexpr float SeenAtLeast = 1.0f / 3;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.travelTo(5);
    game.clearCreatures();
    Ref<MeshRenderer> truck;
    for (const Ref<MeshRenderer> renderer : Scenes::findComponents<MeshRenderer>()) {
        if (renderer->object().name() == "truck" && glm::distance(renderer->object().position(), Vec3(-13, 0, 7)) < 1)
            truck = renderer;
    }
    ASSERT_TRUE(truck) << "the truck by the barracks' well";
    const float own = truck->color().a;
    // Against its far side from the camera, walked up to as the newcomer did.
    game.teleport(Vec3(-13, 0.1f, 12));
    game.wait(0.3f);
    game.steer({0, 0, -1}, 2);
    game.wait(0.5f);
    ASSERT_LT(truck->color().a, own * 0.9f) << "the truck gave way to show him";
    EXPECT_GE(truck->color().a, own * SeenAtLeast) << "faded to " << truck->color().a / own << " of itself";
}

}  // namespace
}  // namespace test
