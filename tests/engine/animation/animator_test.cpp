/*
 * Drives animators built from a JSON description and checks the chosen state, the pose of a named
 * part and the events sent. Parameters select a state at once, while update or running frames
 * moves time on, poses the parts and sends messages to the components of the same object. A Puppet
 * bundles such an object with an arm to look at and a Listener that records the messages. The
 * controller tests cover reading the description itself, including inheritance and mistakes.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_controller.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/scenery.h"

namespace engine {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

// Key and event times are shares of a state's length, and a plain list of keys is spread evenly;
// in a loop it leads back to its first value. Thus run has arm.y 1 at 0, 0 at 0.25 and -1 at 0.5.
// No puppet has a tail, so a track without its part must do no harm.
constexpr std::string_view Biped = R"({"fade": 0.2, "states": {
    "idle": {"when": {"state": 0}, "loop": true},
    "run": {"when": {"state": 1}, "loop": true, "length": 2, "arm.y": [1, -1], "tail.rx": [5, -5],
            "events": {"step": [0, 0.5]}},
    "aim": {"arm.ry": 90},
    "run_armed": {"when": {"state": 1, "weapon": [2, 3]}, "like": ["run", "aim"]},
    "attack": {"when": {"state": 2}, "arm.z": {"0": 0, "0.25": 4, "1": 2}, "events": {"hit": 0.5, "done": 1}},
    "draw": {"when": {"state": 5}, "next": "hold"},
    "hold": {"tag": "ready", "next": {"to": "aim", "when": {"alert": true}}},
    "spin": {"loop": true, "arm.ry": {"0": 0, "1": 360}},
    "mount": {"when": {"state": 21}, "travel.z": [0, 2]}}})";

struct Listener : Component {
    void message(std::string_view method, const std::string& text) override {
        heard.push_back(std::string(method) + " " + text);
        // Must stay last: the reaction may destroy this listener's own object.
        if (react) react();
    }
    std::vector<std::string> heard;
    std::function<void()> react;
};

struct Puppet {
    explicit Puppet(std::shared_ptr<AnimatorController> controller = AnimatorController::fromJson(Biped)) {
        // Set before the animator is added, as the rest pose that its tracks are offsets from.
        arm->setLocalPosition({1, 0, 0});
        animator = body->add<Animator>(controller);
    }

    Ref<Object> body = Object::create("body");
    Ref<Object> arm = Object::create("arm", Object::create("chest", body));
    Ref<Listener> listener = body->add<Listener>();
    Ref<Animator> animator;
};

TEST(Animator, ParametersCallForTheMostSpecificState) {
    Puppet puppet;
    const struct {
        const char* parameter;
        int value;
        const char* state;
    } steps[] = {{"weapon", 3, "idle"}, {"state", 1, "run_armed"}, {"weapon", 1, "run"},
                 {"state", 99, "run"},  {"unknown", 7, "run"},     {"state", 2, "attack"}};
    for (auto [parameter, value, state] : steps) {
        puppet.animator->setInt(parameter, value);
        EXPECT_EQ(puppet.animator->state().name, state) << parameter << value;
        EXPECT_EQ(puppet.animator->getInt(parameter), value);
    }
}

TEST(Animator, PosesPartsRelativeToTheirRest) {
    Puppet puppet;
    const struct {
        const char* state;
        float time;
        Vec3 position, forward;
    } cases[] = {{"run", 0, {1, 1, 0}, Forward},         {"run", 0.25f, {1, 0, 0}, Forward},
                 {"run_armed", 7.5f, {1, -1, 0}, Right}, {"attack", 0.25f, {1, 0, 4}, Forward},
                 {"attack", 3, {1, 0, 2}, Forward},      {"spin", 0.75f, {1, 0, 0}, -Right}};
    for (auto [state, time, position, forward] : cases) {
        ASSERT_TRUE(puppet.animator->play(state, time));
        // Applies the pose without moving time. One puppet serves all cases, so a track of the
        // previous state must leave nothing behind.
        puppet.animator->update(0);
        EXPECT_THAT(puppet.arm->localPosition(), isNear(position)) << state << time;
        EXPECT_THAT(puppet.arm->forward(), isNear(forward)) << state << time;
    }
    EXPECT_FALSE(puppet.animator->play("fly"));
}

TEST(Animator, CrossFadesAndFollowsItsTransitions) {
    Puppet puppet;
    Animator& animator = *puppet.animator;
    animator.play("aim");
    animator.update(0);
    animator.setInt("state", 5);
    animator.update(0.1f);
    EXPECT_TRUE(animator.isInTransition());
    // Half of the 0.2 fade has passed between 90 degrees and the rest pose, which draw leaves
    // untouched.
    EXPECT_NEAR(puppet.arm->eulerAngles().y, 45, 0.1f);
    runSeconds(0.8f);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_EQ(animator.state().name, "draw");
    runSeconds(0.3f);
    // Setting the value it already has must not call draw back from hold.
    animator.setInt("state", 5);
    EXPECT_EQ(animator.state().tag, "ready");
    animator.setBool("alert", true);
    runFrames();
    EXPECT_EQ(animator.state().name, "aim");
}

TEST(Animator, LeavingAndReturningInOneFrameRestartsAnActionButNotALoop) {
    Puppet puppet;
    // Run is 2 long, so 1.5 seconds bring it to 0.75, where it carries on; attack starts again
    // from 0.
    for (auto [state, time] : {std::pair(1, 0.75f), std::pair(2, 0.0f)}) {
        puppet.animator->setInt("state", state);
        puppet.animator->update(1.5f);
        puppet.animator->setInt("state", 0);
        puppet.animator->setInt("state", state);
        EXPECT_FLOAT_EQ(puppet.animator->state().normalizedTime, time);
    }
}

TEST(Animator, SendsEachEventOncePerPass) {
    Puppet puppet;
    puppet.animator->setInt("state", 2);
    puppet.animator->setSpeed(2);
    runSeconds(1);
    EXPECT_NEAR(puppet.animator->state().normalizedTime, 2, 0.05f);
    // Attack declares no tag and its name stands in for it, so this plays attack anew. At double
    // speed 0.3 seconds reach 0.6, past hit but short of done.
    puppet.animator->play(puppet.animator->state().tag);
    runSeconds(0.3f);
    EXPECT_THAT(std::exchange(puppet.listener->heard, {}), ElementsAre("hit attack", "done attack", "hit attack"));

    puppet.animator->play("run");
    // At double speed the time adds up to 5.5, or 2.75 passes of run. Steps fall at 0, 0.5, 1,
    // 1.5, 2 and 2.5, the last three within one update.
    for (float seconds : {0.0f, 0.5f, 0.5f, 1.75f}) puppet.animator->update(seconds);
    EXPECT_EQ(puppet.listener->heard.size(), 6u);
}

TEST(Animator, AnEventMayDestroyOrRecycleItsObject) {
    LogCapture log;
    Puppet doomed, pooled, other;
    doomed.listener->react = [&] { destroy(doomed.body); };
    pooled.listener->react = [&] { pooled.body->setActive(false); };
    for (Puppet* puppet : {&doomed, &pooled, &other}) puppet->animator->setInt("state", 2);
    runSeconds(1.1f);
    EXPECT_FALSE(doomed.body);
    EXPECT_EQ(other.listener->heard.size(), 2u);
    EXPECT_THAT(log.failures(), testing::IsEmpty());

    pooled.body->setActive(true);
    // Deactivating the object drops its parameters and pose, so a recycled one starts fresh;
    // disabling just the animator, as below, keeps them.
    EXPECT_EQ(pooled.animator->state().name, "idle");
    EXPECT_EQ(pooled.arm->localPosition(), Vec3(1, 0, 0));

    other.animator->setEnabled(false);
    runFrames();
    other.animator->setEnabled(true);
    EXPECT_EQ(other.animator->getInt("state"), 2) << "only paused";
}

TEST(Animator, TravelCarriesAnOwnerThatFollowsTheModel) {
    Puppet puppet;
    Ref<Object> owner = Object::create();
    owner->setEulerAngles({0, 90, 0});
    puppet.body->setParent(owner, Keep::LocalPose);
    puppet.animator->setInt("state", 21);
    for (int frame = 0; frame < 90; ++frame) {
        runFrames();
        // The owner takes over the body's position, then the body, carried along, returns to zero.
        // Travel must therefore be added as each frame's step, not set as an offset; the owner's
        // turn makes z into x.
        owner->setPosition(puppet.body->position());
        puppet.body->setLocalPosition({});
    }
    EXPECT_THAT(owner->position(), isNear({2, 0, 0}));
}

TEST(AnimatorController, ExtendsAnotherAndChangesWhatItsStatesBuildOn) {
    Puppet puppet(AnimatorController::fromJson(
        R"({"extends": "biped", "parameters": {"state": 1, "weapon": 2}, "states": {"run": {"arm.y": 3}}})",
        [](const std::string&) { return AnimatorController::fromJson(Biped); }));
    runFrames();
    EXPECT_EQ(puppet.animator->state().name, "run_armed");
    // The length still comes from the extended run, although only its arm.y is replaced, and
    // run_armed is built on the result.
    EXPECT_EQ(puppet.animator->state().length, 2);
    EXPECT_THAT(puppet.arm->localPosition(), isNear({1, 3, 0}));
}

TEST(AnimatorController, RefusesMistakesAndNamesTheirState) {
    for (const char* state : {R"("lenght": 1)", R"("length": 0)", R"("arm.w": 1)", R"("arm.x": [])",
                              R"("arm.x": {"2": 1})", R"("like": "a")", R"("like": "b")", R"("next": "b")",
                              R"("events": {"hit": 1.5})", R"("when": {"state": "run"})"}) {
        try {
            // Only state a exists here, so "like": "a" refers to itself and "b" to nothing.
            AnimatorController::fromJson(std::string(R"({"states": {"a": {)") + state + "}}}");
            ADD_FAILURE() << state;
        } catch (const ReadError& error) {
            EXPECT_THAT(join(error.place, "/"), HasSubstr("states/a")) << state;
        }
    }
}

}  // namespace
}  // namespace engine
