#include <set>

#include "fight_test.h"
#include "foundation/game_message.h"
#include "ui/framework/ui_helper.h"

namespace test::fight {
namespace {

constexpr Item Knife = Item{2012}, Crowbar = Item{2015}, Bandage = Item{1302}, BareHands = Item{0};

struct Bout {
    const char* name;
    Item weapon;
    std::vector<Kind> foes;
    int hour;
    int costsAtMost;      ///< of his health
    bool around = false;  ///< they come at him from all sides, the first ahead, the next behind, the third on his right
    int preset = 2;       ///< the difficulty chosen for the new game: 1 is 简单, 2 普通
    bool behind = false;  ///< the first comes at his back
    float queued = 0;     ///< each further one starts that much farther off than the one before, so they come in turn
    float rests = 0;      ///< he holds the attack for 1.5 s at a time and then looks at the fight for that long
    bool sleepy = false;  ///< 困倦, as after a day and a night on the road
    float holds = 1.5f;   ///< how long he holds the attack at a time when he rests between holds
    float late = 0;       ///< he first looks at them for that long as they come, and only then holds the attack
};

void PrintTo(const Bout& bout, std::ostream* out) { *out << bout.name; }

/// What a whole fight cost, as the player and his foes saw it.
struct Tally {
    float seconds = 0;
    int startHealth = 0, endHealth = 0;
    int blows = 0, blowsDealt = 0, wounds = 0, woundsTaken = 0, swings = 0;
    std::vector<int> foeHealth;
    bool won = false;

    std::string str() const {
        std::string left;
        for (int hp : foeHealth) left += format(" {0}", hp);
        return format(
            "{0} s, health {1} -> {2}, {3} swings, {4} blows landed for {5}, {6} wounds for {7}, foes left:{8}",
            seconds, startHealth, endHealth, swings, blows, blowsDealt, wounds, woundsTaken, left);
    }
};

class NewcomerFight : public FightTest, public testing::WithParamInterface<Bout> {
protected:
    /// From full health, in what he carries, he holds the attack button as the foes come at him from three metres.
    Tally fight(const Bout& bout) {
        constexpr float Longest = 90, Frame = 0.05f;
        game.skipToHour(bout.hour);
        goToOpenGround();
        if (bout.weapon != BareHands) equip(bout.weapon);
        choosePreset(bout.preset);
        data.playerData.hp = data.getMaxHP();
        if (bout.sleepy) {
            data.playerData.m_stateSleepy = GameConfig::StateSleepyEnable + 300;
            data.setStatus(StatusType::sleepy, true);
        }
        std::vector<Ref<MonsterBase>> pack;
        const Vec3 ahead = game.player().object().forward(), aside = game.player().object().right();
        const Vec3 first = bout.behind ? -ahead : ahead;
        for (size_t i = 0; i < bout.foes.size(); ++i) {
            const Vec3 side = !bout.around ? first : i == 0 ? first : i == 1 ? -first : aside;
            const Vec3 at = game.position() + side * (3.0f + bout.queued * static_cast<float>(i)) +
                            (bout.around || bout.queued > 0
                                 ? Vec3{}
                                 : aside * (static_cast<float>(i) - 0.5f * static_cast<float>(bout.foes.size() - 1)));
            pack.push_back(Monster::create(bout.foes[i], at, lookRotation(-side)));
        }
        runFrames(3);
        Tally tally{.startHealth = data.playerData.hp};
        for (auto& foe : pack) tally.foeHealth.push_back(foe->hp);
        const auto standing = [&] { return std::ranges::count_if(pack, [](auto& foe) { return !foe->isDead(); }); };
        const int swingsBefore = RoleBase::damageNumMax;
        {
            const float Hold = bout.holds;
            std::optional<Finger> thumb;
            for (; tally.seconds < Longest && standing() > 0 && !data.isDead(); tally.seconds += Frame) {
                const float held = tally.seconds - bout.late;
                const bool holding = held >= 0 && (bout.rests <= 0 || std::fmod(held, Hold + bout.rests) < Hold);
                if (holding && !thumb) thumb.emplace("attackjoy");
                if (!holding) thumb.reset();
                const int before = data.playerData.hp;
                engine::runFrame(Frame);
                if (data.playerData.hp < before) ++tally.wounds, tally.woundsTaken += before - data.playerData.hp;
                for (size_t i = 0; i < pack.size(); ++i) {
                    const int now = pack[i]->isDead() ? 0 : pack[i]->hp;
                    if (now < tally.foeHealth[i]) ++tally.blows, tally.blowsDealt += tally.foeHealth[i] - now;
                    tally.foeHealth[i] = now;
                }
            }
        }
        game.screenshot(format("newcomer_fight_{0}", bout.name));
        tally.swings = RoleBase::damageNumMax - swingsBefore;
        tally.endHealth = data.playerData.hp;
        tally.won = standing() == 0;
        return tally;
    }

    /// As the new game's difficulty does: each option takes the choice that the preset makes for it.
    void choosePreset(int preset) {
        for (const GameOptionInfo& option : GameConfig::gameOptions) {
            if (option.id != 0 && preset < std::ssize(option.level))
                data.setGameOption(option.type, option.level[preset]);
        }
    }
};

// A newcomer on the default difficulty, in no armour and well fed, fights as he does: he holds the attack button and
// no more, with what he finds on his first days. He wins every fight of a first week, what comes at him from three
// sides as well, and each costs him no more than it did when the rows were set; one walker by day costs him well under
// half his health with the knife. The figures are in the creatures' doc.
TEST_P(NewcomerFight, HoldingAttackFromFullHealth) {
    const Tally tally = fight(GetParam());
    std::cerr << GetParam().name << ": " << tally.str() << "\n";
    EXPECT_TRUE(tally.won) << tally.str();
    EXPECT_LE(tally.startHealth - tally.endHealth, GetParam().costsAtMost) << tally.str();
    // Each of them bites at most once for each of its attacks, which take two seconds.
    EXPECT_LE(tally.wounds, std::ssize(GetParam().foes) * static_cast<int>(tally.seconds / 2 + 1)) << tally.str();
}

// Near death in a fight, still holding the attack button, he taps the bandage in his first quick slot: it binds at
// once, twenty health and one bandage fewer, whatever bites him, since a bandage takes no time that a blow could break.
TEST_F(FightTest, ABandageTappedInAFightBindsAtOnce) {
    goToOpenGround();
    equip(Knife);
    data.setQuickItem(0, game.give(Bandage, 3)->id);
    const Ref<MonsterBase> walker = meet(Walker, 0.8f);
    walker->SetMaxHP(10000, 0);  // so that the fight goes on
    data.playerData.hp = 11;
    const Finger thumb("attackjoy");
    nextWound();
    ASSERT_EQ(data.playerData.hp, 3);
    game.tap("btn_quick0");
    game.screenshot("bandage_in_a_fight");
    EXPECT_EQ(data.playerData.hp, 23);
    EXPECT_EQ(data.getItemCount(Bandage), 2);
    EXPECT_FALSE(data.isDead());
}

// What he wears takes off a walker's bites as its defence does: in three bites of five, at random, from seven tenths of
// it up to all of it. Leather armour (4) turns a bite of 8 into 5 or 6, a bulletproof vest (8) into 1, 2 or 3.
TEST_F(FightTest, WhatHeWearsTakesItsDefenceOffTheBites) {
    constexpr Item Nothing = Item{0}, Leather = Item{7001}, Vest = Item{7002};
    const struct {
        Item worn;
        std::set<int> bites;
    } cases[] = {{Nothing, {8}}, {Leather, {5, 6, 8}}, {Vest, {1, 2, 3, 8}}};
    goToOpenGround();
    const Ref<MonsterBase> walker = meet(Walker, 0.8f);
    walker->SetMaxHP(100000, 0);  // so that the fight goes on
    std::vector<int> bites;
    GameMessage::inst().addEventListener(GameMessage::EventPlayerHurt, &bites,
                                         [&](int, const EventData& hurt) { bites.push_back(hurt[0]); });
    for (const auto& [worn, expected] : cases) {
        if (worn != Nothing) data.setEquipmentItem(game.give(worn)->id);
        bites.clear();
        while (bites.size() < 25) {
            data.playerData.hp = game.player().hp = data.getMaxHP();
            nextWound();
        }
        const auto whole = std::ranges::count(bites, 8);
        for (int bite : bites) {
            EXPECT_TRUE(expected.contains(bite)) << "wearing " << worn << ", a bite of " << bite;
        }
        EXPECT_TRUE(worn == Nothing || whole < 20) << "wearing " << worn << ", the defence spared none";
    }
    GameMessage::inst().removeAllEventWithListener(&bites);
}

struct Binding {
    const char* name;
    int slot;         ///< the quick slot that the bandage is in, among water, berries and a can
    bool heldAttack;  ///< whether his other thumb holds the attack through the tap; else he presses it just after
};

void PrintTo(const Binding& binding, std::ostream* out) { *out << binding.name; }

class BandageInAFight : public FightTest, public testing::WithParamInterface<Binding> {};

// Two wolves bite him down to a sliver. The bar is nearly empty, the screen flashes red at each bite and 伤得很重
// stands over the quick bar. He taps the bandage, in whichever quick slot he keeps it, and fights on: it binds at the
// tap.
TEST_P(BandageInAFight, BindsAtTheTapWhateverSlotAndWhateverTheThumbDoes) {
    constexpr Item Water = Item{1201}, Berries = Item{1101}, Can = Item{1114};
    const auto [name, slot, heldAttack] = GetParam();
    goToOpenGround();
    equip(Axe);
    std::array<Item, 4> bar = {Water, Berries, Can, Can};
    bar[slot] = Bandage;
    for (int i = 0; i < 4; ++i) data.setQuickItem(i, game.give(bar[i], bar[i] == Bandage ? 3 : 1)->id);
    for (const float side : {1.0f, -1.0f}) {
        const Vec3 at =
            game.position() + game.player().object().forward() * 0.8f + game.player().object().right() * side * 0.5f;
        const Ref<MonsterBase> wolf = Monster::create(Wolf, at, lookRotation(game.position() - at));
        wolf->SetMaxHP(10000, 0);  // so that the fight goes on
    }
    runFrames(3);
    data.playerData.hp = 27;
    std::optional<Finger> thumb;
    if (heldAttack) thumb.emplace("attackjoy");
    nextWound();
    ASSERT_FALSE(data.isDead());
    game.wait(0.3f);
    ASSERT_TRUE(game.shows("S_1005"));
    const int before = data.playerData.hp;
    game.tap(format("btn_quick{0}", slot));
    if (!heldAttack) thumb.emplace("attackjoy");
    game.screenshot(format("bandage_in_a_fight_{0}", name));
    EXPECT_GE(data.playerData.hp, std::min(before + 20, data.getMaxHP()) - 9) << "from " << before;
    EXPECT_EQ(data.getItemCount(Bandage), 2);
    EXPECT_FALSE(data.isDead());
}

INSTANTIATE_TEST_SUITE_P(Played, BandageInAFight,
                         testing::Values(Binding{"first_slot_held", 0, true}, Binding{"first_slot_pressed", 0, false},
                                         Binding{"third_slot_held", 2, true}, Binding{"third_slot_pressed", 2, false},
                                         Binding{"last_slot_held", 3, true}, Binding{"last_slot_pressed", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Day breaks over the town. The creatures grow weaker and slower, but as many walk its streets as at night, and the
// dawn's words say so: they do not tell him that the danger has gone.
TEST(Dawn, SaysThatTheInfectedAreWeakerButStillAbout) {
    Playtest game = Playtest::newGame({.map = Town});
    game.teleport({0, 0.5f, -9});  // by the walkers of the main street's south end
    game.skipToHour(5);
    GameData::inst().playerData.gameTime += 58;  // 05:58
    game.wait(3);
    const auto infected = [] {
        return living([](const MonsterBase& creature) { return creature.isAttacker(); }).size();
    };
    const size_t atNight = infected();
    ASSERT_GT(atNight, 0u);
    game.waitFor(
        "the dawn", [] { return !GameData::inst().isDagerousTime(); }, 10);
    game.wait(1);
    game.screenshot("dawn_in_town");
    EXPECT_TRUE(game.shows("s_dangerousTimeEnd"));
    EXPECT_GE(infected(), atNight);
    EXPECT_THAT(tr("s_dangerousTimeEnd"), testing::HasSubstr("仍"));
}

INSTANTIATE_TEST_SUITE_P(
    Played, NewcomerFight,
    testing::Values(
        Bout{"hands_walker_day", BareHands, {Walker}, 10, 40}, Bout{"stick_walker_day", Stick, {Walker}, 10, 25},
        Bout{"knife_walker_day", Knife, {Walker}, 10, 25}, Bout{"axe_walker_day", Axe, {Walker}, 10, 25},
        Bout{"knife_walker_night", Knife, {Walker}, 22, 30}, Bout{"stick_walker_night", Stick, {Walker}, 22, 30},
        Bout{"knife_two_walkers_day", Knife, {Walker, Walker}, 10, 35},
        Bout{"axe_two_walkers_day", Axe, {Walker, Walker}, 10, 35}, Bout{"knife_runner_day", Knife, {Runner}, 10, 25},
        Bout{"stick_runner_day", Stick, {Runner}, 10, 25}, Bout{"hands_wolf_day", BareHands, {Wolf}, 10, 35},
        Bout{"knife_wolf_day", Knife, {Wolf}, 10, 25}, Bout{"axe_wolf_day", Axe, {Wolf}, 10, 25},
        Bout{"knife_two_wolves_day", Knife, {Wolf, Wolf}, 10, 40},
        Bout{"axe_two_wolves_day", Axe, {Wolf, Wolf}, 10, 40},
        Bout{"stick_two_wolves_day", Stick, {Wolf, Wolf}, 10, 40},
        Bout{"knife_two_wolves_walker_day", Knife, {Wolf, Wolf, Walker}, 10, 50},
        Bout{"axe_two_wolves_walker_day", Axe, {Wolf, Wolf, Walker}, 10, 50},
        Bout{"knife_two_walkers_around", Knife, {Walker, Walker}, 10, 45, true},
        Bout{"knife_two_wolves_around", Knife, {Wolf, Wolf}, 10, 50, true},
        Bout{"hands_two_wolves_around", BareHands, {Wolf, Wolf}, 10, 95, true},
        Bout{"stick_two_wolves_around", Stick, {Wolf, Wolf}, 10, 75, true},
        Bout{"knife_two_wolves_walker_around", Knife, {Wolf, Wolf, Walker}, 10, 60, true},
        Bout{"axe_two_wolves_walker_around", Axe, {Wolf, Wolf, Walker}, 10, 85, true},
        // clang-format off
        //   name                                       weapon   foes              hour most around preset behind queued rests
        Bout{"crowbar_walker_day",                       Crowbar, {Walker},         10, 25},
        Bout{"axe_walker_behind",                        Axe,     {Walker},         10, 25,  false, 2,     true},
        Bout{"crowbar_walker_behind",                    Crowbar, {Walker},         10, 25,  false, 2,     true},
        Bout{"knife_walker_day_easy",                    Knife,   {Walker},         10, 20,  false, 1},
        Bout{"axe_walker_day_easy",                      Axe,     {Walker},         10, 20,  false, 1},
        Bout{"crowbar_walker_behind_easy",               Crowbar, {Walker},         10, 20,  false, 1,     true},
        Bout{"crowbar_two_walkers_in_turn",              Crowbar, {Walker, Walker}, 10, 35,  false, 2,     false, 3},
        Bout{"axe_two_walkers_in_turn",                  Axe,     {Walker, Walker}, 10, 35,  false, 2,     false, 3},
        Bout{"knife_two_walkers_in_turn_easy",           Knife,   {Walker, Walker}, 10, 25,  false, 1,     false, 3},
        Bout{"crowbar_two_walkers_in_turn_easy",         Crowbar, {Walker, Walker}, 10, 25,  false, 1,     false, 3},
        Bout{"axe_walker_resting",                       Axe,     {Walker},         10, 70,  false, 2,     false, 0,     7},
        Bout{"crowbar_walker_behind_resting_easy",       Crowbar, {Walker},         10, 35,  false, 1,     true,  0,     7},
        Bout{"crowbar_two_walkers_in_turn_resting_easy", Crowbar, {Walker, Walker}, 10, 65,  false, 1,     false, 3,     7},
        Bout{"knife_walker_day_sleepy",                  Knife,   {Walker},         10, 10,  false, 2,     false, 0,     0,    true},
        Bout{"axe_walker_day_sleepy",                    Axe,     {Walker},         10, 10,  false, 2,     false, 0,     0,    true},
        Bout{"knife_wolf_day_sleepy",                    Knife,   {Wolf},           10, 10,  false, 2,     false, 0,     0,    true},
        Bout{"axe_wolf_day_sleepy",                      Axe,     {Wolf},           10, 10,  false, 2,     false, 0,     0,    true},
        Bout{"knife_three_wolves_day",                   Knife,   {Wolf, Wolf, Wolf}, 10, 30},
        Bout{"axe_three_wolves_day",                     Axe,     {Wolf, Wolf, Wolf}, 10, 30},
        Bout{"knife_three_wolves_day_sleepy",            Knife,   {Wolf, Wolf, Wolf}, 10, 30, false, 2, false, 0, 0, true},
        Bout{"axe_three_wolves_day_sleepy",              Axe,     {Wolf, Wolf, Wolf}, 10, 30, false, 2, false, 0, 0, true},
        Bout{"knife_three_wolves_around",                Knife,   {Wolf, Wolf, Wolf}, 10, 70, true},
        Bout{"axe_three_wolves_around",                  Axe,     {Wolf, Wolf, Wolf}, 10, 75, true},
        Bout{"knife_three_wolves_night_around",          Knife,   {Wolf, Wolf, Wolf}, 22, 90, true},
        // The town's walkers and runners by day and at night, held from the first, and as the newcomers there held:
        // 4 s at a time, looking at the fight for 9 s between, from 5 s after they set off.
        //   name                                   weapon   foes                      hour most around preset behind queued rests sleepy holds late
        Bout{"crowbar_runner_day",                   Crowbar, {Runner},                 10, 10},
        Bout{"crowbar_walker_night",                 Crowbar, {Walker},                 22, 30},
        Bout{"crowbar_runner_night",                 Crowbar, {Runner},                 22, 30},
        Bout{"axe_walker_night",                     Axe,     {Walker},                 22, 30},
        Bout{"axe_runner_night",                     Axe,     {Runner},                 22, 30},
        Bout{"knife_runner_night",                   Knife,   {Runner},                 22, 30},
        Bout{"crowbar_two_walkers_two_runners_day",  Crowbar, {Walker, Runner, Walker, Runner}, 10, 40},
        Bout{"crowbar_two_walkers_two_runners_around", Crowbar, {Walker, Runner, Walker, Runner}, 10, 75, true},
        Bout{"crowbar_two_walkers_two_runners_in_turn", Crowbar, {Walker, Runner, Walker, Runner}, 10, 20, false, 2, false, 2},
        Bout{"crowbar_two_walkers_runner_night_around", Crowbar, {Walker, Runner, Walker}, 22, 85, true},
        Bout{"crowbar_walker_day_as_played",         Crowbar, {Walker},                 10, 25, false, 2,    false, 0,     9,    false, 4,    5},
        Bout{"crowbar_runner_day_as_played",         Crowbar, {Runner},                 10, 30, false, 2,    false, 0,     9,    false, 4,    5},
        Bout{"crowbar_walker_night_as_played",       Crowbar, {Walker},                 22, 30, false, 2,    false, 0,     9,    false, 4,    5},
        Bout{"axe_walker_night_as_played",           Axe,     {Walker},                 22, 30, false, 2,    false, 0,     9,    false, 4,    5},
        Bout{"crowbar_two_walkers_day_as_played",    Crowbar, {Walker, Walker},         10, 50, false, 2,    false, 0,     9,    false, 4,    5},
        Bout{"crowbar_two_walkers_in_turn_as_played", Crowbar, {Walker, Walker},        10, 65, false, 2,    false, 3,     9,    false, 4,    5}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
