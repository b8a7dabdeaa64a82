#include "fight_test.h"

namespace test::fight {
namespace {

constexpr int Bike = 1004;

struct Wound {
    int health;
    double at;
    std::string by;  ///< the name of the creature that dealt it
};

/// The wounds that the player takes in that many seconds, each with its moment. `everyFrame` plays on meanwhile.
std::vector<Wound> woundsWithin(const PlayerControl& player, float seconds, const std::function<void()>& everyFrame) {
    std::vector<Wound> wounds;
    GameData& data = GameData::inst();
    int health = data.playerData.hp;
    for (const double end = Time::preciseNow() + seconds; Time::preciseNow() < end && data.playerData.hp > 0;) {
        everyFrame();
        if (data.playerData.hp < health) {
            const Ref<RoleBase> by = player.m_lastKiller;
            wounds.push_back({health - data.playerData.hp, Time::preciseNow(), by ? by->object().name() : "nobody"});
        }
        health = data.playerData.hp;
    }
    return wounds;
}

/// Each wound costs the creature's blow, and none comes sooner than its row's pace after the one before.
void expectRowsBlows(const std::vector<Wound>& wounds, const MonsterBase& foe, int least, const std::string& where) {
    EXPECT_GE(std::ssize(wounds), least) << where;
    for (std::size_t i = 0; i < wounds.size(); ++i) {
        EXPECT_EQ(wounds[i].health, foe.getPower()) << where << " wound " << i << " by " << wounds[i].by;
        if (i == 0) continue;
        EXPECT_GE(wounds[i].at - wounds[i - 1].at, foe.mInfo->attackSpeed - 0.1) << where << " wound " << i;
    }
}

using Blows = FightTest;

// In the town, by its police station, the brute throws its rock at a player who stands in the open: each rock costs
// its row's blow once, impact and splash together, and they come at its row's pace.
TEST_F(Blows, TheBrutesRockByThePoliceStationHitsOnceAtItsRowsPace) {
    game.travelTo(Town);
    data.attrib.maxhp = data.playerData.hp = 1000;
    // The map's brute stands at (34, 3) and faces west, along the street.
    game.player().setPosAndRotate({28, 0.5f, 3}, {0, 90, 0});
    game.wait(1);
    const auto brutes = living([](const MonsterBase& c) { return c.mInfo->id == static_cast<int>(Brute); });
    ASSERT_EQ(brutes.size(), 1u);
    const Ref<MonsterBase> brute = brutes[0];
    for (const int hour : {9, 22}) {
        game.skipToHour(hour);
        // The night brings a spitter's poison too: only the brute's blows are measured.
        data.playerData.m_stateSleepy = 0;  // a sleepy player loses health of his own
        for (Ref<MonsterBase> other : living([&](const MonsterBase& c) { return &c != &*brute; })) other->doDestroy();
        const std::vector<Wound> wounds = woundsWithin(game.player(), 13, [&] { runFrames(1); });
        game.screenshot(format("blows_brute_{0}", hour));
        expectRowsBlows(wounds, *brute, 3, format("brute at {0}:00", hour));
    }
}

// A wolf that chases the player while he sits on the motorbike, and a walker while he holds the attack stick with a
// knife: their bites cost their rows' blows, at their rows' pace or slower (the knife's blows stagger the walker).
TEST_F(Blows, AWolfBitesARiderAndAWalkerAFighterAtTheirRowsPace) {
    data.attrib.maxhp = data.playerData.hp = 1000;
    game.use(Bike);
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    game.clearCreatures();
    const Ref<MonsterBase> wolf = meet(Wolf, 3);
    expectRowsBlows(woundsWithin(game.player(), 9, [&] { runFrames(1); }), *wolf, 1, "wolf at a rider");
    game.screenshot("blows_wolf_rider");
    wolf->doDestroy();
    game.tap("btn_motor_off");
    game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });

    goToOpenGround();
    data.playerData.hp = 1000;
    equip(Item{2012});
    const Ref<MonsterBase> walker = meet(Walker, 1);
    walker->SetMaxHP(100000);
    const Finger thumb("attackjoy");
    expectRowsBlows(woundsWithin(game.player(), 9, [&] { runFrames(1); }), *walker, 1, "walker at a fighter");
    game.screenshot("blows_walker_fighter");
}

}  // namespace
}  // namespace test::fight
