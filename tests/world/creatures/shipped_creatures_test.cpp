/*
 * Plays the motions of every creature in the loaded monster table and records which clip ends and
 * blows are reported. Creatures are made, tested and destroyed one after the other, with the game
 * paused so that their own behaviour does not change the motion.
 */
#include "creature_test.h"

namespace test {
namespace {

// A wounded creature waits for its clip's end, and a fighter for its clip's blow.
TEST(ShippedCreatures, HaveTheClipsThatTheirBehaviourWaitsFor) {
    startArena();
    GameData::inst().mPause = true;
    for (const auto& [id, row] : GameConfig::m_monsterInfo) {
        const Ref<MonsterBase> creature = Monster::create(id, {0, 0, 5}, {});
        ASSERT_TRUE(creature) << id;
        const Ref<AnimBase> anim = creature->object().get<AnimBase>();
        std::vector<std::string> reports;
        anim->onAnimEndEvent.add([&](const AnimatorState& clip) { reports.emplace_back(clip.name); });
        // The creature's own listener goes, so a blow is only recorded and has no effect.
        anim->onAnimHitCallback.clear();
        anim->onAnimHitCallback.add([&](const std::string&) { reports.emplace_back("blow"); });
        const auto play = [&](Motion motion, const std::string& clip) {
            reports.clear();
            anim->setState(static_cast<int>(motion));
            EXPECT_TRUE(runUntil([&] { return std::ranges::count(reports, clip) > 0; }, 3)) << id << " " << clip;
        };
        if (row.attack > 0) {
            play(Motion::Attack, "attack");
            // Exactly one blow, and before the clip's end: a second one would double the damage, a
            // late one would miss the attack.
            EXPECT_THAT(reports, testing::ElementsAre("blow", "attack")) << id;
        }
        play(Motion::Hurt, "hurt");
        play(Motion::Backward, "backward");
        play(Motion::Death, "death");
        EXPECT_EQ(static_cast<bool>(creature->object().getInChildren<OperationIconControl>()), creature->isPlant())
            << id;
        // Removed before the next is made at the same spot.
        creature->doDestroy();
        runFrames();
    }
}

}  // namespace
}  // namespace test
