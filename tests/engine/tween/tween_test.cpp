/*
 * Drives tweens with frames of exact length and compares the animated values with ones worked out
 * by hand. The tests cover delays, easing, sequences, loops, completing and killing by target,
 * overlapping shakes and both kinds of time. The last one destroys targets, starts more tweens and
 * throws from inside callbacks, all while the tweens are being run.
 */
#include "engine/tween/tween.h"

#include "engine/runtime/frame_loop.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/scenery.h"

namespace engine {
namespace {

using namespace test;

// Its colour getter and setter give the fade and colour tweens something to work on; the tint
// keeps the result.
struct Lamp : Component {
    Color color() const { return tint; }
    void setColor(Color color) { tint = color; }
    Color tint;
};

TEST(Tween, StartsFromWhatItFindsAfterItsDelayAndEndsExactly) {
    Ref<Object> object = Object::create();
    int completions = 0;
    const Tween tween = tween::move(object, {0.3f, 0, 0}, 0.4f).delay(0.25f).onComplete([&] { ++completions; });
    runFrame(0.2f);
    // The object is moved during the delay, so the tween has to start from 4.3 and not from the
    // place it had when the tween was made.
    object->setPosition({4.3f, 0, 0});
    runFrame(0.25f);
    // After 0.45 seconds, less the delay of 0.25, half of the 0.4 has passed. The default ease is
    // at 0.75 by then: 4.3 - 4 * 0.75 = 1.3.
    EXPECT_THAT(object->position(), isNear({1.3f, 0, 0}));
    runSeconds(1);
    EXPECT_EQ(object->position(), Vec3(0.3f, 0, 0));
    EXPECT_FALSE(tween.isRunning());
    // The tween has already ended, so this must not call the completion a second time.
    tween.complete();
    EXPECT_EQ(completions, 1);
}

TEST(Tween, EasesRunFromZeroToOneWithoutJumps) {
    // Covers the eases up to this last value; one added to the enum after it would not be tested.
    for (int ease = 0; ease <= static_cast<int>(Ease::OutBounce); ++ease) {
        for (int step = 0; step < 1000; ++step) {
            ASSERT_NEAR(eased(Ease(ease), step / 1000.0f), eased(Ease(ease), (step + 1) / 1000.0f), 0.01f) << ease;
        }
    }
}

TEST(Tween, ASequenceKeepsItsOrderInEveryRound) {
    Ref<Lamp> lamp = Object::create()->add<Lamp>();
    int calls = 0;
    const Tween flash = tween::sequence(lamp)
                            .append(tween::fade(lamp, 0, 0.2f).ease(Ease::Linear))
                            .join(tween::scale(lamp->object(), Vec3{3}, 0.1f))
                            .wait(0.2f)
                            .call([&] { ++calls; })
                            .append(tween::fade(lamp, 0.5f, 0.2f).ease(Ease::Linear))
                            .loops(Tween::Forever);
    for (int round = 0; round < 3; ++round) {
        // The checks fall at 0.1, 0.3 and 0.5 of each round. From 0.5 it takes 0.2 to reach 0.1 of
        // the next, hence the shorter first frame.
        runFrame(round ? 0.2f : 0.1f);
        // Half of the way from 1 to 0. Later rounds must start from 1 again as well, not from the
        // 0.5 the round before ended with, which would give 0.25.
        EXPECT_NEAR(lamp->tint.a, 0.5f, 1e-3);
        EXPECT_THAT(lamp->object().localScale(), isNear(Vec3{3}));
        runFrame(0.2f);
        EXPECT_EQ(lamp->tint.a, 0);
        EXPECT_EQ(calls, round);
        runFrame(0.2f);
        EXPECT_NEAR(lamp->tint.a, 0.25f, 1e-3);
    }
    // For an endless sequence this finishes the round under way; the call already made in it is
    // not repeated.
    flash.complete();
    EXPECT_EQ(lamp->tint.a, 0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(flash.isRunning());
}

TEST(Tween, AnObjectsTweensAreCompletedOrKilledTogether) {
    Ref<Lamp> done = Object::create()->add<Lamp>(), stopped = Object::create()->add<Lamp>();
    for (Ref<Lamp> lamp : {done, stopped}) {
        tween::color(lamp, {1, 0, 0}, 1).delay(1);
        tween::rotate(lamp->object(), {0, 270, 0}, 0.2f).ease(Ease::Linear);
    }
    runFrame(0.1f);
    tween::complete(done->object());
    tween::kill(stopped->object());
    // The colour tween was still in its delay, yet completing it sets the final colour.
    EXPECT_EQ(done->tint, Color(1, 0, 0));
    runSeconds(3);
    EXPECT_NEAR(done->object().eulerAngles().y, 270, 0.1f);
    // The turn takes the short way, from 360 down to 270, and was stopped halfway at 315.
    EXPECT_NEAR(stopped->object().eulerAngles().y, 315, 0.1f);
    EXPECT_EQ(stopped->tint, Color());
}

// The second and third shake begin while the scale is already off its rest value. If either took
// what it found as the place to return to, the end would not be exactly 1.
TEST(Tween, OverlappingShakesEndWhereTheFirstBegan) {
    Ref<Object> object = Object::create();
    for (int shake = 0; shake < 3; ++shake) {
        tween::shakeScale(object, 1, {.strength = {0.2f, 0.2f, 0}});
        runSeconds(0.3f);
        EXPECT_NE(object->localScale(), Vec3{1});
        EXPECT_THAT(object->localScale(), isNear(Vec3{1}, 0.2f));
    }
    runSeconds(1);
    EXPECT_EQ(object->localScale(), Vec3{1});
}

TEST(Tween, FollowsTheTimeScaleUnlessToldOtherwise) {
    Ref<Object> object = Object::create();
    const Tween slow = tween::scale(object, {}, 1), real = tween::move(object, Up, 1).realTime();
    Time::setScale(0.4f);
    // These 70 frames are about 1.17 real seconds but only 0.47 scaled ones, so just the tween on
    // real time gets through its second.
    runFrames(70);
    EXPECT_TRUE(slow.isRunning());
    EXPECT_FALSE(real.isRunning());
}

TEST(Tween, CallbacksMayDestroyTheTargetStartMoreOrThrow) {
    LogCapture log;
    Ref<Object> doomed = Object::create(), other = Object::create();
    tween::sequence(doomed)
        .wait(0.1f)
        .call([=] {
            destroy(doomed);
            // Adding this many tweens from within a callback makes the set of running tweens grow
            // while it is being worked through.
            for (int more = 0; more < 100; ++more) tween::move(other, Up, 0.1f);
        })
        .append(tween::move(doomed, Up, 1))
        .onComplete([] { ADD_FAILURE() << "outlived its target"; });
    // The sequence kills itself in its first call. The second is due at the same moment and must
    // still not run.
    tween::sequence(other).call([=] { tween::kill(other); }).call([] { ADD_FAILURE() << "outlived its kill"; });
    const Tween broken = tween::value(doomed, 0.0f, 1.0f, 1, [](float) { throw std::runtime_error("broken"); });
    runFrames();
    EXPECT_FALSE(broken.isRunning());
    runSeconds(2);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(other->position(), Up);
    // The throwing tween is ended by its first exception, so the text is logged once and not in
    // each following frame.
    EXPECT_THAT(log.failures(), testing::ElementsAre("broken"));
}

}  // namespace
}  // namespace engine
