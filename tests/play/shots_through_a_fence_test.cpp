#include "fight_test.h"

namespace test::fight {
namespace {

constexpr int Outpost = 5, Rifle = 2022, RifleRound = 3002;

using ThroughAFence = FightTest;

// A newcomer outside the raiders' palisade held the attack stick with the rifle: the lock-on ring sat on a raider
// behind the stakes, and eight rounds went into them. A creature that the stakes keep his shots from is not taken for
// his target; one that he sees through the camp's open side is, and his rounds reach it.
TEST_F(ThroughAFence, TheRifleTakesNoRaiderBehindThePalisadeForItsTarget) {
    game.travelTo(Outpost);
    game.skipToHour(12);
    data.attrib.maxhp = data.playerData.hp = 1000;
    game.give(RifleRound, 60);
    equip(Item{Rifle});
    const struct {
        const char* where;
        Vec3 him, raider;
        bool inSight;
    } cases[] = {
        {"north of the stakes", {-43, 0.5f, 1}, {-43, 0.5f, -6}, false},
        {"west of the stakes", {-57, 0.5f, -13}, {-49, 0.5f, -12}, false},
        {"at the open side", {-31, 0.5f, -12}, {-38, 0.5f, -12}, true},
    };
    for (const auto& [where, him, raider, inSight] : cases) {
        game.clearCreatures();
        const Vec3 way = flat(raider - him);
        game.player().setPosAndRotate(him, {0, glm::degrees(std::atan2(way.x, way.z)), 0});
        game.wait(1);
        const Ref<MonsterBase> foe = Monster::create(Raider, raider, lookRotation(-way));
        foe->moveSpeed = 0;
        foe->SetMaxHP(100000);
        const int health = foe->hp;
        bool taken = false;
        {
            const Finger thumb("attackjoy");
            for (int tenth = 0; tenth < 25; ++tenth) {
                game.wait(0.1f);
                taken = taken || game.player().getTarget() == foe;
            }
            game.screenshot(format("fence_{0}", inSight ? "open" : "stakes"));
        }
        EXPECT_EQ(taken, inSight) << where << ": the raider taken for his target";
        if (inSight) {
            EXPECT_LT(foe->hp, health) << where << ": his rounds reached the raider";
        }
        waitForState(EPS_IDLE);
    }
}

}  // namespace
}  // namespace test::fight
