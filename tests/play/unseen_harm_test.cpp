#include "fight_test.h"

namespace test::fight {
namespace {

using UnseenHarm = FightTest;

// At night on the town's main street a spitter spits at a player left with 5 health and goes on spitting; its poison
// takes his health a second at a time with no blow to be seen, the spitter itself hidden under the quick bar behind
// him. The first tick of the dose tells him that he is poisoned, before the poison fells him.
TEST_F(UnseenHarm, APoisonedPlayerIsToldSoBeforeThePoisonFellsHim) {
    game.travelTo(Town);
    game.skipToHour(21);
    game.player().setPosAndRotate({28, 0.5f, 3}, {0, 200, 0});
    game.wait(1);
    game.clearCreatures();
    meet(Spitter, 5);
    data.playerData.hp = 5;
    bool told = false;
    int woundsUntold = 0;
    for (const double end = Time::preciseNow() + 10; Time::preciseNow() < end && data.playerData.hp > 0;) {
        const int before = data.playerData.hp;
        runFrames(1);
        if (!told && game.shows("s_poisoned")) {
            told = true;
            game.screenshot("unseen_harm_poisoned");
        }
        if (data.playerData.hp < before && !told) ++woundsUntold;
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(woundsUntold, 0);
}

}  // namespace
}  // namespace test::fight
