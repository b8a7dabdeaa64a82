#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/runtime/scenes.h"
#include "fight_test.h"
#include "world/creatures/pet_control.h"

namespace test {
namespace {

using namespace game;
using namespace fight;

constexpr int Goat = 302, Knife = 2012;

/// A held attack at a creature that goes off beyond his reach, with a tree of the scenery at his side.
class SwungShort : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        goToOpenGround();
        equip(static_cast<Item>(Knife));
        data.addPet(Goat, 0);
        game.wait(0.5f);
    }
};

// A runner came at him from the left as his goat stood by; he turned to it and held the attack. It ran on past his
// reach to the goat, and bit it there: his swings, turned to it with its ring on it, fell short, and the words said
// that the pine beside him could not be cut, as though he had swung at the pine. He had not: they say that the runner
// is beyond his reach.
TEST_F(SwungShort, AtACreatureThatWentOnToHisGoatTheWordsNameItAndNotTheTreeBesideHim) {
    const Vec3 at = game.position(), ahead = game.player().object().forward(), side = glm::cross(Up, ahead);
    PetControl& goat = *PetControl::pets.at(0);
    goat.object().setPosition(at + ahead * 3.4f);
    std::vector<Ref<Object>> trees = Scenes::findTagged("Tree");
    ASSERT_FALSE(trees.empty());
    // The trees of the scenery are where the map puts them; this one is brought to stand at his side, where the outer
    // rays of a swing meet its trunk.
    const Ref<Object> tree = trees.front();
    const Vec3 trunk = at + ahead * 0.55f + side * 0.55f;
    tree->setPosition({trunk.x, tree->position().y, trunk.z});
    const Ref<MonsterBase> runner = meet(Runner, 1.1f);
    runner->disturb(Ref<RoleBase>(&goat));

    bool saidTree = false, saidReach = false;
    const std::string beyond = format(GameConfig::getStr("s_outofreach"), runner->m_rolename);
    {
        const Finger thumb("attackjoy");
        // Taken for his target as it passed through his reach, it runs on past it, as fast as a runner does.
        runFrames(2);
        runner->object().setPosition(at + ahead * 2.3f);
        for (int frame = 0; frame < 150; ++frame) {
            game.wait(0.02f);
            saidTree = saidTree || game.shows("s_tree");
            saidReach = saidReach || game.shows(beyond);
        }
    }
    game.screenshot("swung_short_of_a_runner");
    ASSERT_EQ(game.player().m_targetMon.get(), runner.get()) << "the ring is on the runner";
    EXPECT_GT(distanceTo(runner) - runner->BodyRadius(), game.player().attackDistance) << "it went beyond his reach";
    EXPECT_FALSE(saidTree) << "swings at the runner were said to be at the tree";
    EXPECT_TRUE(saidReach) << "nothing said that the runner is beyond his reach";
}

// The ring on a runner that lay low over his goat, biting it, was taken for a ring on a body that would rise again. The
// ring leaves a creature in the frame after it falls, and what falls lies still until it goes.
TEST_F(SwungShort, TheRingLeavesWhatFallsAndWhatFallsLiesStill) {
    const Ref<MonsterBase> runner = meet(Runner, 1.1f);
    bool ringedDead = true;
    {
        const Finger thumb("attackjoy");
        game.waitFor(
            "the kill", [&] { return runner->isDead(); }, 10);
        // The blow lands after the main screen has placed the ring for the frame.
        runFrames(1);
        ringedDead = Target("img_aim").get().isActive();
    }
    const Vec3 lies = runner->object().position();
    game.wait(5);
    game.screenshot("swung_short_fallen");
    EXPECT_FALSE(ringedDead) << "the ring stayed on the body";
    ASSERT_TRUE(runner);
    EXPECT_TRUE(runner->isDead());
    EXPECT_LT(distanceOnGround(runner->object().position(), lies), 0.01f);
}

}  // namespace
}  // namespace test
