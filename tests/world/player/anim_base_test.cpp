/*
 * Drives a small animator with two looping clips and records each end of a clip that the wrapper
 * reports. The tests check when such a report is made, repeated or held back, and that the weight
 * level is kept in range.
 */
#include "world/player/anim_base.h"

#include <gmock/gmock.h>

#include "engine/animation/animator_controller.h"
#include "support/frames.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;

constexpr std::string_view Rig = R"({"fade": 0.2, "states": {
    "idle": {"when": {"state": 0}, "loop": true, "length": 0.5},
    "walk": {"when": {"state": 1}, "loop": true, "length": 0.1}}})";

// The handler holds a pointer to this object, so it has to stay where it was made.
struct Clips {
    Clips() {
        body->add<Animator>(AnimatorController::fromJson(Rig));
        anim = body->add<PlayerAnimator>();
        anim->onAnimEndEvent.add([this](const AnimatorState& clip) { ends.emplace_back(clip.name); });
    }

    Ref<Object> body = Object::create("body");
    Ref<PlayerAnimator> anim;
    std::vector<std::string> ends;
};

TEST(AnimationWrapper, ALoopEndsOnceUntilItsStateIsSetAgainAndAFadeIsNoEnd) {
    Clips clips;
    // The idle clip lasts 0.5 s and so comes round three times, but is reported once.
    runSeconds(1.6f);
    EXPECT_THAT(clips.ends, ElementsAre("idle"));

    clips.anim->setState(0, 1);
    runFrames(2);
    EXPECT_THAT(clips.ends, ElementsAre("idle", "idle")) << "the same state again re-arms the report";

    clips.ends.clear();
    clips.anim->setState(1, 1);
    // The walk clip of 0.1 s has passed its end while the fade of 0.2 s is still running. Its
    // report has to wait for the fade.
    runSeconds(0.15f);
    ASSERT_TRUE(clips.anim->getAnim()->isInTransition());
    EXPECT_GT(clips.anim->getAnim()->state().normalizedTime, 1);
    EXPECT_TRUE(clips.ends.empty()) << "a clip is not over while it fades in";
    runSeconds(0.3f);
    EXPECT_THAT(clips.ends, ElementsAre("walk"));
}

TEST(AnimationWrapper, TheWeightLevelStaysWithinItsThreeLevels) {
    Clips clips;
    // 5 is cut down to 2 and -1 raised to 0; 1 is kept.
    for (auto [set, stored] : {std::pair(5, 2), std::pair(-1, 0), std::pair(1, 1)}) {
        clips.anim->setWeightLevel(set);
        EXPECT_EQ(clips.anim->WeightLevel(), stored) << set;
    }
}

}  // namespace
}  // namespace test
