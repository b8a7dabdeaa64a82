/*
 * Walks characters through trigger volumes and compares the exact list of entry and exit reports
 * with what each crossing should give. A recording component sits on a zone or on a character, its
 * callbacks append to one list, and a helper runs a few frames before handing that list over and
 * emptying it. Reports are thus seen only after frames have run, and each expectation covers what
 * happened since the previous one. The last test builds its scene from a template and also catches
 * an animation event in the same list.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/template.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/scenery.h"

namespace engine {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// Entries are written as "+name", exits as "-name" and messages as the bare method name, so one
// list shows the order across all three kinds.
struct Visitors : Component {
    void triggerEntered(Collider& other) override {
        seen.push_back("+" + other.object().name());
        if (onEntry) onEntry(other);
    }
    void triggerExited(Collider& other) override { seen.push_back("-" + other.object().name()); }
    void message(std::string_view method, const std::string&) override { seen.emplace_back(method); }

    // Runs the frames first and then takes the list, leaving it empty. Calling it twice in a row
    // therefore also checks that a lasting overlap is not reported again.
    std::vector<std::string> next() {
        runFrames(3);
        return std::exchange(seen, {});
    }

    std::vector<std::string> seen;
    std::function<void(Collider&)> onEntry;
};

Ref<Visitors> makeZone(Vec3 center) {
    Ref<BoxCollider> box = makeBox("zone", center, Vec3{2});
    box->setTrigger(true);
    return box->object().add<Visitors>();
}

TEST(Triggers, ReportEachCrossingOnceWhicheverSideCausesIt) {
    makeFloor();
    Ref<Visitors> zone = makeZone({0, 0, 5});
    Ref<CharacterController> walker = makeCharacter("walker", {});
    Ref<Visitors> own = walker->object().add<Visitors>();
    // The walker now has a second collider, itself a trigger. The lists below still hold one entry
    // per crossing, not one per collider.
    walker->object().add<SphereCollider>(1)->setTrigger(true);
    EXPECT_THAT(zone->next(), IsEmpty());

    walker->move(Forward * 5.0f);
    EXPECT_THAT(zone->next(), ElementsAre("+walker"));
    walker->move(Forward * 0.1f);
    EXPECT_THAT(zone->next(), IsEmpty());
    // Here the zone moves and the walker stands still, which must count as leaving just the same.
    zone->object().setPosition({9, 0, 9});
    EXPECT_THAT(zone->next(), ElementsAre("-walker"));
    // This list was not taken before, so it holds the whole visit as seen from the walker's side.
    EXPECT_THAT(own->next(), ElementsAre("+zone", "-zone"));

    walker->object().setPosition({9, 0, 9});
    EXPECT_THAT(zone->next(), ElementsAre("+walker"));
    // No frame runs between the two calls, so the zone forgets its visitor without an exit report
    // and then reports it as new.
    zone->object().setActive(false);
    zone->object().setActive(true);
    EXPECT_THAT(zone->next(), ElementsAre("+walker")) << "a reused zone learns who is in it";
    // Only the controller is switched off; the object and its sphere stay in place, and that alone
    // must end the visit.
    walker->setEnabled(false);
    EXPECT_THAT(zone->next(), ElementsAre("-walker"));
}

TEST(Triggers, AReportMayDestroyBothObjectsOrThrow) {
    LogCapture log;
    // Both zones lie in the same place, so the victim enters both, and whatever the trap does must
    // not cost the bystander its report.
    Ref<Visitors> trap = makeZone({}), bystander = makeZone({});
    Ref<CharacterController> victim = makeCharacter("victim", {});
    trap->onEntry = [=](Collider& other) {
        destroy(other.object());
        destroy(trap->object());
        // Destruction waits for a later point in the frame, so the handle still works here
        // although its object is already doomed.
        trap->object().setActive(false);
        throw std::runtime_error("sprung");
    };
    EXPECT_THAT(bystander->next(), ElementsAre("+victim"));
    EXPECT_FALSE(trap);
    EXPECT_FALSE(victim);
    EXPECT_THAT(log.failures(), ElementsAre("sprung"));

    makeCharacter("next", {});
    // The list has no "-victim": a visitor that was destroyed is not reported as leaving.
    EXPECT_THAT(bystander->next(), ElementsAre("+next"));
}

TEST(Triggers, ATemplatesCharacterWalksThroughAZoneAndUpAStepToAWall) {
    const auto controller = AnimatorController::fromJson(R"({"states": {"walk": {"events": {"wave": 0.9}}}})");
    // The quarter turn lays the wall's thickness of 1 along the walk, so its near face is at 7 -
    // 0.5 = 6.5. The step is half a unit high around y = 0, which puts its top at 0.25.
    const auto yard = Template::fromJson(R"({"children": [
        {"name": "floor", "BoxCollider": {"size": [20, 1, 20], "center": [0, -0.5, 0]}},
        {"name": "zone", "position": [0, 1, 2], "SphereCollider": {"trigger": true}},
        {"name": "step", "position": [0, 0, 6], "scale": [4, 0.5, 4], "BoxCollider": {}},
        {"name": "wall", "position": [0, 0, 7], "rotation": [0, 90, 0], "BoxCollider": {"size": [1, 6, 9]}},
        {"name": "hero", "CharacterController": {"radius": 0.4, "height": 1.6}, "Animator": {"controller": "a"}}]})",
                                         [&](const std::string&) { return controller; });
    Ref<Object> hero = yard->instantiate()->find("hero");
    Ref<Visitors> reports = hero->add<Visitors>();
    // The moves add up to 9 units, more than the way to the wall, so the end position shows where
    // the hero was stopped.
    for (int frame = 0; frame < 90; ++frame) {
        hero->get<CharacterController>()->move(Forward * 0.1f);
        runFrames();
    }
    // The radius of 0.4 before the face at 6.5 gives 6.1, and the step's top gives 0.25; the hero
    // keeps 0.01 away from both.
    EXPECT_THAT(hero->position(), isNear({0, 0.26f, 6.09f}));
    EXPECT_THAT(reports->seen, ElementsAre("+zone", "-zone", "wave"));
}

}  // namespace
}  // namespace engine
