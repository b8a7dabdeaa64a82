/*
 * Packs a small yard, instantiates it and lets a character walk along z for four seconds. The
 * walker moves itself each frame and keeps a diary of trigger and animation events, so the test
 * can check both where it ends and what it met on the way.
 */
#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/frame_loop.h"
#include "support/frames.h"
#include "support/pack/content_folder.h"

namespace {

using namespace engine;

/// Walks forward and notes what happens to it.
struct YardWalker : Component {
    float speed = 0;
    std::vector<std::string> diary;

    void fields(Fields& f) override { ENGINE_FIELDS(f, speed); }
    // The steady -5 presses the walker onto the ground, as move gets no other downward motion
    // here. The object must have a CharacterController, which the prefab supplies.
    void frame() override { object().get<CharacterController>()->move(Vec3(0, -5, speed) * Time::delta()); }
    void triggerEntered(Collider& other) override { diary.push_back("into " + other.object().name()); }
    void triggerExited(Collider& other) override { diary.push_back("out of " + other.object().name()); }
    void message(std::string_view event, const std::string&) override { diary.emplace_back(event); }
};
ENGINE_COMPONENT(YardWalker);

TEST(Yard, APackedCharacterClimbsAStepCrossesATriggerAndStopsAtAWall) {
    test::ContentFolder content{{"anim/walk.controller.yaml", R"(
states:
  walk: {length: 0.4, leg.rx: [0, 40], events: {onStep: 0.5}}
)"},
                                {"obj/yard.prefab.yaml", R"(
define:
  block: {params: {size: 1}, BoxCollider: {size: $size}}
children:
  ground: {base: block, with: {size: [20, 2, 20]}, position: [0, -1, 0]}
  step:   {base: block, with: {size: [4, 0.25, 8]}, position: [0, 0.125, 6]}
  gate:   {base: block, position: [0, 1, 4], BoxCollider: {trigger: true}}
  wall:   {base: block, with: {size: [4, 3, 1]}, position: [0, 1.5, 7.5]}
  walker:
    CharacterController: {radius: 0.3}
    Animator: {controller: anim/walk.controller}
    YardWalker: {speed: 3}
    children: {leg: }
)"}};
    content.packOrThrow();
    const Ref<Object> walker = content.load<Template>("obj/yard.prefab")->instantiate()->find("walker");

    test::runSeconds(4);
    // The step is 0.25 high and centred at 0.125, so its top is at 0.25.
    EXPECT_NEAR(walker->position().y, 0.25, 0.03);
    // The wall's near face is at 7.5 - 0.5 = 7, and the radius of 0.3 stops the centre at 6.7. At
    // speed 3 that takes less than the four seconds.
    EXPECT_NEAR(walker->position().z, 6.7, 0.03);
    EXPECT_TRUE(walker->get<CharacterController>()->isGrounded());
    // The gate keeps the size of 1 from its base and only becomes a trigger, so it is passed and
    // left before the wall. A single onStep shows that the 0.4 second clip does not start over.
    EXPECT_THAT(walker->get<YardWalker>()->diary, testing::ElementsAre("onStep", "into gate", "out of gate"));
}

}  // namespace
