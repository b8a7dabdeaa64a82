/*
 * Pins down the life of objects and components: which callbacks come in which order, what activity
 * and destruction do to them, and how handles, transforms and time behave. Probes write each
 * callback into one shared list, and the tests run single frames of chosen length and then take
 * that list. Destruction is put off to the end of the frame, which many of the expected orders
 * depend on.
 */
#include <gmock/gmock.h>

#include "engine/runtime/frame_loop.h"
#include "probe.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using test::Probe;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A frame of this length contains exactly one physics step, so the length of a frame sets the
// number of steps.
constexpr float OneStep = Time::PhysicsStep;

// Waits before it notes anything, so starting it leaves no entry and the first comes with the next
// frame.
Routine noteEachFrame(Probe& probe) {
    for (;;) {
        co_await nextFrame();
        probe.note("routine");
    }
}

TEST(Components, AreCalledInTheOrderOfTheFrame) {
    Ref<Object> object = Object::create();
    Ref<Probe> probe = object->add<Probe>();
    EXPECT_THAT(Probe::takeCalls(), ElementsAre("created", "enabled"));

    probe->start(noteEachFrame(*probe));
    // The message is held until the frame begins and arrives even before "started". The empty
    // target matches the object, which was made without a name.
    sendHostMessage("", "ping", "!");
    // The object is only marked here: it still goes through one full frame, and its handle turns
    // false afterwards.
    destroy(object);
    EXPECT_TRUE(object);
    runFrame(2 * OneStep);
    EXPECT_THAT(Probe::takeCalls(), ElementsAre("ping!", "started", "physicsStep", "physicsStep", "frame", "routine",
                                                "afterFrame", "disabled", "destroyed"));
    EXPECT_FALSE(probe);
    // Using a dead handle throws instead of reaching into freed memory.
    EXPECT_THROW(object->name(), std::logic_error);

    Object::create();
    EXPECT_FALSE(object) << "a new object in the same slot must not revive the handle";
}

TEST(Components, FollowTheActivityOfTheirAncestors) {
    Ref<Object> parent = Object::create();
    parent->setActive(false);
    Ref<Probe> probe = Object::create("", parent)->add<Probe>();
    runFrame(0);
    // Under an inactive parent a component is not even created; that is made up for once the
    // parent becomes active.
    EXPECT_THAT(Probe::takeCalls(), IsEmpty());

    parent->setActive(true);
    runFrame(0);
    EXPECT_THAT(Probe::takeCalls(), ElementsAre("created", "enabled", "started", "frame", "afterFrame"));

    probe->setEnabled(false);
    probe->setEnabled(true);
    runFrame(0);
    // Switching off and on again repeats the enabling but not "created" or "started", which come
    // once in a component's life.
    EXPECT_THAT(Probe::takeCalls(), ElementsAre("disabled", "enabled", "frame", "afterFrame"));

    parent->setActive(false);
    runFrame(0);
    // Leaving the inactive parent makes the object active again. The single "frame" in the list
    // shows that the frame before this ran without it.
    probe->object().setParent(nullptr);
    runFrame(0);
    EXPECT_THAT(Probe::takeCalls(), ElementsAre("disabled", "enabled", "frame", "afterFrame"));
}

// Runs the same destructive action from each hook in turn. It destroys the component, its object
// and the parent, and then makes a new child under the doomed parent, which has to go as well.
TEST(Components, MayDestroyAndMakeObjectsFromAnyCallback) {
    for (const char* hook :
         {"created", "enabled", "started", "physicsStep", "frame", "routine", "afterFrame", "disabled", "destroyed"}) {
        Ref<Object> parent = Object::create();
        Ref<Object> late;
        Ref<Probe> probe = Object::create("own ", parent)->add<Probe>(hook, [&](Probe& self) {
            destroy(self);
            destroy(self.object());
            destroy(parent);
            late = Object::create("", parent);
            late->add<Probe>();
        });
        probe->start(noteEachFrame(*probe));
        runFrame(OneStep);
        // The last two hooks run only during destruction, so for them this call sets the action
        // off. For the others the parent is already gone and the call must do nothing.
        destroy(parent);
        runFrame(OneStep);

        EXPECT_FALSE(probe || parent || late) << hook;
        // The late probe's object has no name, so the prefix picks out the first probe, which must
        // be destroyed once although it was asked for three times.
        EXPECT_THAT(Probe::takeCalls(), Contains("own destroyed").Times(1)) << hook;
    }
}

TEST(Components, AnExceptionEndsOneCallOnly) {
    const test::LogCapture log;
    // Using an empty handle throws. Object a loses the rest of that one call, but still gets its
    // "afterFrame".
    Object::create("a ")->add<Probe>("frame", [](Probe&) { Ref<Object>()->setActive(false); });
    Object::create("b ")->add<Probe>();
    Probe::takeCalls();
    runFrame(0);
    EXPECT_THAT(Probe::takeCalls(),
                ElementsAre("a started", "b started", "a frame", "b frame", "a afterFrame", "b afterFrame"));
    EXPECT_EQ(log.texts(LogType::Exception).size(), 1u);
}

TEST(Components, HearOfQuittingBeforeAnyIsDestroyed) {
    Object::create("a ")->add<Probe>();
    Object::create("b ")->add<Probe>();
    Probe::takeCalls();
    shutDown();
    // All are told of quitting first, while everything still exists; then the objects go in the
    // reverse order of their creation.
    EXPECT_THAT(Probe::takeCalls(),
                ElementsAre("a quitting", "b quitting", "b disabled", "b destroyed", "a disabled", "a destroyed"));
}

TEST(Objects, CarryTheirChildrenAndKeepTheirPlaceWhenAdopted) {
    Ref<Object> parent = Object::create(), child = Object::create("", parent);
    child->setLocalPosition({0, 0, 1});
    EXPECT_EQ(child->position(), Forward);

    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale(Vec3(2));
    // The quarter turn sends the child's +z offset to +x and the scale doubles it: 10 + 2 = 12.
    EXPECT_LT(glm::distance(child->position(), Vec3(12, 0, 0)), 1e-4f);

    Ref<Object> adopted = Object::create();
    adopted->setPosition({1, 2, 3});
    // The new parent is moved, turned and scaled by 2, so the local values have to change for the
    // place in the world to stay the same.
    adopted->setParent(child);
    EXPECT_LT(glm::distance(adopted->position(), Vec3(1, 2, 3)), 1e-4f);
    EXPECT_LT(glm::distance(adopted->forward(), Forward), 1e-4f);
    EXPECT_EQ(adopted->worldScale(), Vec3(1));
    // The object adopted above is a grandchild of this parent, so the link would close a ring.
    EXPECT_THROW(parent->setParent(adopted), std::logic_error);
}

TEST(Time, ScaleSlowsTheGameAndAStallIsCutShort) {
    Time::setScale(0.5f);
    runFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::delta(), 0.05f);
    runFrame(10);
    // The stall of 10 seconds is cut to the longest frame first and then halved by the scale,
    // while the real time stays uncut.
    EXPECT_FLOAT_EQ(Time::delta(), Time::LongestFrame / 2);
    EXPECT_FLOAT_EQ(Time::realDelta(), 10);
}

}  // namespace
}  // namespace engine
