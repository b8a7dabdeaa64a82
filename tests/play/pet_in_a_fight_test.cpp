#include "fight_test.h"
#include "world/creatures/pet_control.h"

namespace test::fight {
namespace {

constexpr int Goat = 302;
constexpr Item Knife = Item{2012};

struct Stand {
    const char* name;
    float goatAhead, goatRight;      ///< where the goat stands from him
    float runnerAhead, runnerRight;  ///< the runner sets off from the goat toward there, 3 m off
    bool atHim;                      ///< it runs at him, past the goat; else at the goat
};

void PrintTo(const Stand& stand, std::ostream* out) { *out << stand.name; }

class PetInAFight : public FightTest, public testing::WithParamInterface<Stand> {
protected:
    /// Between his body and its.
    float distanceBetween(const MonsterBase& creature) const {
        return glm::distance(creature.object().position(), game.position()) - creature.BodyRadius();
    }
};

// A runner runs at his goat, which stands at his side, ahead of him or behind him, and bites it. He holds the attack
// button and no more, as newcomers do in a fight. His ring and his blows go to the runner when it is in his reach, and
// never to the goat: a goat that falls falls to the runner's bites.
TEST_P(PetInAFight, HisBlowsGoToWhatBitesHisPetAndNeverToIt) {
    constexpr float Longest = 30, Frame = 0.05f;
    const auto [name, goatAhead, goatRight, runnerAhead, runnerRight, atHim] = GetParam();
    goToOpenGround();
    equip(Knife);
    data.addPet(Goat, 0);
    game.wait(0.5f);
    ASSERT_EQ(PetControl::pets.size(), 1u);
    const Ref<PetControl> goat = PetControl::pets[0];
    const Object& him = game.player().object();
    const Vec3 at = game.position() + him.forward() * goatAhead + him.right() * goatRight;
    goat->object().setPosition(at);
    goat->stay(true);  // where it was put, so that the fight is at his side
    const Vec3 away = normalized(him.forward() * runnerAhead + him.right() * runnerRight);
    const Ref<MonsterBase> runner = Monster::create(Runner, at + away * 3.0f, lookRotation(-away));
    // It has seen the one that it runs at first.
    if (atHim) {
        runner->disturb(&game.player());
    } else {
        runner->disturb(goat);
    }
    runFrames(3);
    int goatHealth = goat->hp, byHim = 0, byRunner = 0, ringOnGoat = 0, blowsOnRunner = 0, ringedUnnamed = 0;
    int runnerHealth = runner->hp;
    float seconds = 0;
    bool inReach = false;
    float nearest = 100;
    const int exp = data.playerData.exp;
    {
        const Finger thumb("attackjoy");
        for (; seconds < Longest && !runner->isDead() && !data.isDead(); seconds += Frame) {
            engine::runFrame(Frame);
            if (game.player().m_targetMon.get() == goat.get()) ++ringOnGoat;
            // Its name and health show over it while his ring is on it, beside the goat's: the name over the fight is
            // that of his target.
            if (game.player().m_targetMon.get() == runner.get() && !runner->isDead() && !runner->headBar())
                ++ringedUnnamed;
            if (!runner->isDead()) nearest = std::min(nearest, distanceBetween(*runner));
            if (!runner->isDead() && distanceBetween(*runner) <= game.player().attackDistance) inReach = true;
            if (goat->hp < goatHealth) {
                const Ref<RoleBase> striker = goat->m_lastKiller;
                if (byRunner == 0) game.screenshot(format("pet_in_a_fight_{0}_bitten", name));
                (striker.get() == &game.player() ? byHim : byRunner) += goatHealth - goat->hp;
            }
            goatHealth = goat->hp;
            const int now = runner->isDead() ? 0 : runner->hp;
            if (now < runnerHealth && !runner->isDead() && runner->m_lastKiller.get() == &game.player())
                ++blowsOnRunner;
            runnerHealth = now;
        }
    }
    game.screenshot(format("pet_in_a_fight_{0}", name));
    // The blow that kills it reports its killer and forgets it; he who killed it has its experience.
    const bool hisKill = runner->isDead() && data.playerData.exp > exp;
    if (hisKill) ++blowsOnRunner;
    std::cerr << format("nearest {0:F2} reach {1:F2} his kill {2}\n", nearest, game.player().attackDistance, hisKill);
    std::cerr << format(
        "{0}: {1:F1} s, the runner {2}, {3} blows on it; the goat {4}/{5}, {6} from the runner's bites, "
        "{7} from his blows; his health {8}\n",
        name, seconds, runner->isDead() ? "dead" : "standing", blowsOnRunner, goat->hp, goat->maxHp(), byRunner, byHim,
        data.playerData.hp);
    EXPECT_EQ(byHim, 0);
    EXPECT_EQ(ringOnGoat, 0);
    EXPECT_EQ(ringedUnnamed, 0) << "frames in which his ring was on the runner and its name did not show";
    EXPECT_TRUE(runner->isDead());
    if (inReach) {
        EXPECT_GT(blowsOnRunner, 0) << "the runner came into his reach, and took none of his blows";
    }
}

INSTANTIATE_TEST_SUITE_P(Played, PetInAFight,
                         testing::Values(Stand{"goat_ahead_bitten_from_the_right", 1, 0, 0, 1, false},
                                         Stand{"goat_beside_bitten_from_ahead", 0, 0.9f, 1, 0, false},
                                         Stand{"goat_behind_bitten_from_the_left", -1, 0, 0, -1, false},
                                         Stand{"goat_at_his_side_in_the_way", 0.6f, 0.4f, 1, 0.4f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
