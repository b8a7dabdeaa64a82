/*
 * Checks the rules of health shared by all roles, such as defence, death and poison, and then the
 * head bar and the miss marker shown over them. A recording role overrides the hooks for hurt,
 * miss and death, so the tests can read each hit as it arrived.
 */
#include <set>

#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "support/app/player_test.h"

namespace test {
using namespace game;
using testing::ElementsAre;

namespace {

struct Recorder final : RoleBase {
    static Ref<Recorder> make(int health, int defense) {
        const Ref<Recorder> role = Object::create()->add<Recorder>();
        role->SetMaxHP(health);
        role->setDefense(defense);
        return role;
    }
    void OnHurt(int v, Ref<RoleBase>) override { hurts.push_back(v); }
    void OnMiss() override { ++misses; }
    void OnDeath() override { ++deaths; }

    std::vector<int> hurts;
    int misses = 0, deaths = 0;
};

}  // namespace

TEST(Role, DefenceWorksInSixHitsOfTenAndTakesMostOfItsValue) {
    const auto role = Recorder::make(1000000, 10);
    // Defence 10 takes 7 to 9 off a hit of 20, leaving 11 to 13, or fails and lets all 20 through.
    // Four failures in ten make 800 of 2000, and the margin of 90 is about four standard
    // deviations. The health of a million outlasts the 40000 at most that is dealt.
    for (int i = 0; i < 2000; ++i) role->damage(20, {});
    EXPECT_THAT(std::set(role->hurts.begin(), role->hurts.end()), ElementsAre(11, 12, 13, 20));
    EXPECT_NEAR(std::ranges::count(role->hurts, 20), 800, 90);

    const auto attacker = Recorder::make(1, 0);
    role->damage(0, attacker);
    EXPECT_EQ(role->misses, 1);
    // A hit of nothing counts as a miss and does not name its attacker as the killer.
    EXPECT_FALSE(role->m_lastKiller);
}

TEST(Role, KillIgnoresDefenceAndTheDeadDieOnce) {
    // Defence works by chance, so a single kill could get past it by luck; twenty in a row hardly
    // can.
    for (int i = 0; i < 20; ++i) {
        const auto role = Recorder::make(30, 50);
        role->kill();
        role->damage(500, {});
        EXPECT_EQ(role->hp, 0);
        EXPECT_EQ(role->deaths, 1);
        // A kill names the role itself, and the later hit on the dead does not change that.
        EXPECT_EQ(role->m_lastKiller.get(), role.get());
    }
}

TEST(Role, ASecondDoseOfPoisonTakesOverWhatIsLeftOfTheFirst) {
    const auto role = Recorder::make(100, 0);
    role->poison(10);
    runSeconds(1.1f);
    role->poison(10);
    runSeconds(8);
    // The first dose gives up 2 and has 8 left; with the new 10 that makes 18, paid as a fifth
    // rounded down, 3, five times over. The eight seconds also show that nothing follows the
    // fifth.
    EXPECT_THAT(role->hurts, ElementsAre(2, 3, 3, 3, 3, 3));
}

TEST_F(PlayerTest, AHeadBarFollowsItsRoleAndGoesAfterItsTime) {
    const auto dummy = Dummy::at({2, 0, 1});
    dummy->hp = 250;
    TimedHeadBar holder(HeadBarType::MON, 2);
    holder.show(*dummy);
    const Ref<Object> bar = holder.bar()->object();
    dummy->object().setPosition({-2, 0, 2});
    runFrames(2);
    EXPECT_FLOAT_EQ(bar->getInChildren<Slider>()->value(), 0.25f);
    EXPECT_LT(glm::distance(Vec2(bar->position()), Vec2(Camera::main()->worldToScreenPoint({-2, 2, 2}))), 1);

    const float shownAt = Time::now();
    EXPECT_TRUE(runUntil([&] {
        // The holder is a local object that no scene updates, so the condition does it once per
        // check.
        holder.update(*dummy);
        return !bar->isActive();
    }));
    EXPECT_NEAR(Time::now() - shownAt, 3, 0.1);
}

TEST_F(PlayerTest, TheMissMarkerFadesInAndLeavesAlsoWhenReused) {
    // The second round gets a marker that has already faded once, and it must come back opaque and
    // alone.
    for (int round = 0; round < 2; ++round) {
        const Ref<Object> marker = MonMiss::create({1, 1, 1})->object();
        runSeconds(0.5f);
        EXPECT_THAT(shownTexts(), ElementsAre("格挡"));
        EXPECT_EQ(marker->getInChildren<Text>()->color().a, 1);
        runSeconds(1.2f);
        EXPECT_FALSE(marker->isActive());
    }
}

}  // namespace test
