#include "fight_test.h"
#include "support/ui_driver.h"

namespace test::fight {
namespace {

constexpr int Bandage = 1302;

using QuickBar = FightTest;

// As a newcomer met it on the road east of the outpost: badly hurt, with a creature at him, he tapped the bandage in
// the quick bar and at once held the attack stick. The tap binds the wound whatever comes after it, alone or in a
// fight, with the stick held at once or a moment later.
TEST_F(QuickBar, ABandageTappedJustBeforeTheAttackIsHeldIsUsed) {
    const struct {
        const char* when;
        bool foe;
        float before;  ///< seconds between the tap and the thumb on the stick
    } cases[] = {
        {"alone, at once", false, 0}, {"in a fight, at once", true, 0}, {"in a fight, a moment later", true, 0.3f}};
    goToOpenGround();
    equip(Axe);
    for (const auto& [when, foe, before] : cases) {
        game.clearCreatures();
        const ItemPtr stack = game.give(Item{Bandage}, 2);
        data.setQuickItem(0, stack->id);
        if (foe) meet(Walker, 1.2f);
        data.playerData.hp = 30;
        const int bandages = stack->count;
        game.tap("btn_quick0");
        game.wait(before);
        {
            const Finger thumb("attackjoy");
            game.wait(1.5f);
        }
        EXPECT_EQ(stack->count, bandages - 1) << when;
        waitForState(EPS_IDLE);
        data.delItemByID(stack->id, stack->count, false);
    }
}

}  // namespace
}  // namespace test::fight
