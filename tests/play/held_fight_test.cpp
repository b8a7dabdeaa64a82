#include "fight_test.h"

namespace test::fight {
namespace {

constexpr Kind Branches = Kind{405}, Pebbles = Kind{406};

struct Brawl {
    const char* name;
    std::vector<Kind> foes;
    int hour;
    bool starving = false;     ///< his food bar is empty, as it was for most of his way
    float start = 3;           ///< metres ahead of him; below 0, behind him
    float frame = 0.05f;       ///< seconds
    bool amidScenery = false;  ///< a heap of pebbles and a pile of branches lie by his feet, as on the road north
};

void PrintTo(const Brawl& brawl, std::ostream* out) { *out << brawl.name; }

class HeldFight : public FightTest, public testing::WithParamInterface<Brawl> {};

// A newcomer with the axe that he found holds the attack button and no more, at the pace of a software-drawn window,
// against what came at him on his way north and south: a wolf, an infected, two of them, by day, at night and with
// an empty food bar, whether they come at him from afar, at his face, at his back or pressed into him, where his blows
// begin inside their bodies, on open ground or by the heaps
// of pebbles and branches that he could gather. He wins each fight with half his health or more, and sees every swing
// of it, each one playing its clip from the start.
TEST_P(HeldFight, WithTheAxeFromEightyHealth) {
    constexpr float Longest = 30;
    constexpr int Health = 80;
    const auto& [name, foes, hour, starving, start, frame, amidScenery] = GetParam();
    game.skipToHour(hour);
    goToOpenGround();
    equip(Axe);
    data.playerData.hp = Health;
    if (starving) data.playerData.hunger = 0;
    std::vector<Ref<MonsterBase>> pack;
    const Vec3 ahead = game.player().object().forward(), aside = game.player().object().right();
    if (amidScenery) {
        Monster::create(Pebbles, game.position() + (ahead - aside) * 0.5f, {});
        Monster::create(Branches, game.position() + (ahead + aside) * 0.5f, {});
    }
    for (size_t i = 0; i < foes.size(); ++i) {
        const Vec3 at = game.position() + ahead * start + aside * (static_cast<float>(i) - 0.5f * (foes.size() - 1));
        pack.push_back(Monster::create(foes[i], at, lookRotation(start > 0 ? -ahead : ahead)));
    }
    runFrames(3);
    const auto standing = [&] { return std::ranges::count_if(pack, [](auto& foe) { return !foe->isDead(); }); };
    std::vector<int> foeHealth;
    for (auto& foe : pack) foeHealth.push_back(foe->hp);
    int wounds = 0, woundsTaken = 0, blows = 0, blowsDealt = 0, swingsDrawn = 0;
    const int swingsBefore = RoleBase::damageNumMax;
    float fought = 0;
    AnimatorState shown;
    {
        const Finger thumb("attackjoy");
        for (; fought < Longest && standing() > 0 && !data.isDead(); fought += frame) {
            const int before = data.playerData.hp;
            engine::runFrame(frame);
            // Each swing plays its clip from the start, or a held attack looks like one frozen pose.
            const AnimatorState pose = game.player().Anim()->getAnim()->state();
            const bool swingClip = pose.name.starts_with("attack");
            if (swingClip && (pose.name != shown.name || pose.normalizedTime < shown.normalizedTime)) ++swingsDrawn;
            shown = swingClip ? pose : AnimatorState{};
            if (data.playerData.hp < before) ++wounds, woundsTaken += before - data.playerData.hp;
            for (size_t i = 0; i < pack.size(); ++i) {
                const int now = pack[i]->isDead() ? 0 : pack[i]->hp;
                if (now < foeHealth[i]) ++blows, blowsDealt += foeHealth[i] - now;
                foeHealth[i] = now;
            }
        }
    }
    game.screenshot(format("held_fight_{0}", name));
    const int swings = RoleBase::damageNumMax - swingsBefore;
    const std::string fight = format("{0} s, {1} swings ({2} drawn), {3} blows landed for {4}, {5} wounds for {6}",
                                     fought, swings, swingsDrawn, blows, blowsDealt, wounds, woundsTaken);
    EXPECT_EQ(standing(), 0) << fight;
    EXPECT_GE(swingsDrawn, swings) << fight;
    EXPECT_GE(data.playerData.hp, Health / 2) << fight;
}

// Starving, sleepy and sick, as a newcomer was after days on the road, his knife's blows take two points off a runner
// that has forty-five: the blow that lands weakened says why, so that he knows to eat and rest before he fights.
TEST_F(FightTest, AWeakenedBlowSaysWhatWeakensIt) {
    constexpr Item Knife = Item{2012};
    goToOpenGround();
    equip(Knife);
    data.playerData.hunger = 0;
    data.setStatus(StatusType::sleepy, true);
    data.setStatus(StatusType::diarrhea, true);
    data.playerData.m_stateDiarrhea = 60;
    const Ref<MonsterBase> runner = meet(Runner, 1.5f);
    const int full = runner->hp;
    {
        const Finger thumb("attackjoy");
        game.waitFor("a blow", [&] { return runner->hp < full; });
    }
    game.screenshot("weakened_blow");
    EXPECT_LE(full - runner->hp, 3);
    EXPECT_TRUE(game.shows("饿着肚子") && game.shows("困倦") && game.shows("腹泻") && game.shows("一成"));
}

// He looks at the screen for a moment after the radio has done, as a reader does, and then fights by day: his axe's
// blow takes its whole attack, 24, off a wolf. The moment must not count as a day gone by, which would leave him
// sleepy, with a cold and a fever, and each blow at half of that.
TEST_F(FightTest, AnAxeBlowAMomentAfterTheRadioTakesTheAxesAttack) {
    constexpr int AxeAttack = 24;
    game.wait(1);
    game.skipToHour(10);
    goToOpenGround();
    equip(Axe);
    const Ref<MonsterBase> wolf = meet(Wolf, 1.2f);
    const int full = wolf->hp;
    {
        const Finger thumb("attackjoy");
        game.waitFor("a blow", [&] { return wolf->hp < full; });
    }
    EXPECT_EQ(full - wolf->hp, AxeAttack) << "at the game's minute " << data.getGameTime();
}

using Fallen = FightTest;

// He falls with the attack button held, as a held fight is played, and lets go of it only once the death panel has
// come up: his first tap on 返回标题 then asks whether to go, as on a panel that came up with no finger down.
TEST_F(Fallen, WithTheAttackHeldTheDeathPanelAnswersTheFirstTap) {
    goToOpenGround();
    equip(Axe);
    meet(Wolf, 1);
    {
        const Finger thumb("attackjoy");
        game.wait(1);
        data.decHp(data.playerData.hp, false);
        game.waitFor(
            "the death panel's buttons", [] { return canTap("btn_home"); }, 10);
        game.wait(0.5f);
    }
    game.wait(0.5f);
    game.tap("btn_home");
    EXPECT_TRUE(game.isOpen(UIPanelType::Confirm)) << "the first tap";
}

INSTANTIATE_TEST_SUITE_P(
    Played, HeldFight,
    testing::Values(
        Brawl{"wolf_day", {Wolf}, 10}, Brawl{"wolf_night", {Wolf}, 22}, Brawl{"walker_day", {Walker}, 10},
        Brawl{"walker_night", {Walker}, 22}, Brawl{"two_walkers_day", {Walker, Walker}, 10},
        Brawl{"two_walkers_night", {Walker, Walker}, 22}, Brawl{"wolf_starving", {Wolf}, 22, true},
        Brawl{"walker_starving", {Walker}, 22, true}, Brawl{"two_walkers_starving", {Walker, Walker}, 22, true},
        Brawl{"wolf_at_his_face", {Wolf}, 10, true, 0.6f}, Brawl{"wolf_at_his_back", {Wolf}, 10, true, -0.6f},
        Brawl{"walker_at_his_face", {Walker}, 10, true, 0.6f}, Brawl{"walker_at_his_back", {Walker}, 10, true, -0.6f},
        Brawl{"two_walkers_at_his_back", {Walker, Walker}, 10, true, -0.8f},
        Brawl{"walker_at_a_slow_pace", {Walker}, 10, true, 3, 0.1f},
        Brawl{"walker_at_his_back_amid_scenery", {Walker}, 10, true, -0.8f, 0.05f, true},
        Brawl{"wolf_amid_scenery", {Wolf}, 10, true, 3, 0.05f, true}, Brawl{"wolf_in_him", {Wolf}, 10, false, 0.05f},
        Brawl{"walker_in_him", {Walker}, 10, false, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
