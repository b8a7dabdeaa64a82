#include "core/config/game_config.h"
#include "fight_test.h"
#include "support/app/keys_toward.h"
#include "support/frames.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/npc_control.h"
#include "world/map/registry.h"

namespace test::fight {
namespace {

constexpr int Knife = 2012, Stone = 10003, ThrowingStone = 3013, Girl = 6, FeedTheDog = 601;

std::string nameOf(int item) { return GameConfig::getItemInfo(item)->name; }

using SmallGame = FightTest;

// 小满 asks for roast meat for her dog and says that rabbits run fast. A newcomer walked up to them with the knife
// and held the attack: each ran off before he was in reach, since one that sees him flees at twice its pace, faster
// than he runs. The throw button told him only that he had nothing to throw, with a stone in his bag. It tells him
// where throwing stones come from, and one thrown from beyond the rabbit's sight fells it.
TEST_F(SmallGame, ARabbitOutrunsTheKnifeAndFallsToAStoneAsTheThrowButtonTells) {
    constexpr float ThrowingDistance = 8.9f;  // the stone's 8 m and the arm's 0.9
    goToOpenGround(16);
    equip(Item(Knife));
    game.give(Stone);
    const Ref<MonsterBase> fled = meet(Rabbit, 3);
    {
        const Finger thumb("attackjoy");
        for (int step = 0; step < 8 && fled; ++step) {
            holdKeys(keysToward(fled->object().position() - game.position()), 0.5f);
        }
    }
    ASSERT_TRUE(fled);
    EXPECT_EQ(fled->hp, fled->maxHp()) << "the knife reached a rabbit that had seen him";
    EXPECT_GT(distanceTo(fled), 4.0f);

    game.tap("joy_grenade");
    ASSERT_TRUE(game.shows("S_1011"));
    game.screenshot("small_game_nothing_to_throw");
    for (const std::string& words : {nameOf(Stone), GameConfig::getString("s_tips_recycle"), nameOf(ThrowingStone)})
        EXPECT_TRUE(game.shows(words)) << "the throw button's message does not name " << words;

    // As it says: the stone in the bag is dismantled.
    game.wait(2);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Stone);
    game.tap("PanelItemTips/btn_recovery");
    game.tap("PanelItemNum/btn_putitem");
    game.tap("btn_return");
    ASSERT_GT(data.getItemCount(ThrowingStone), 0);

    game.clearCreatures();
    game.player().setPosAndRotate(game.position(), {});
    runFrames(2);
    const Ref<MonsterBase> rabbit = meet(Rabbit, ThrowingDistance);
    {
        Finger thumb("joy_grenade");
        // The camera looks north-east, so north, the way he faces, is up and to the left.
        thumb.moveBy({-50, 50});
        game.screenshot("small_game_aim");
    }
    game.waitFor(
        "the rabbit's fall", [&] { return rabbit->isDead(); }, 4);
    loot(rabbit, "small_game");
    EXPECT_GT(data.getItemCount(Meat), 0);
}

// Her words, where he learns of the rabbits, and the favour in his task list say how one is had.
TEST_F(SmallGame, TheGirlAndHerFavourSayHowARabbitIsHad) {
    const Ref<NPCControl> girl = findLive(NPCControl::npcs, Girl);
    ASSERT_TRUE(girl);
    game.walkTo(girl->object());
    game.useNearest();
    game.wait(1);
    const std::string accept = "panelNPCTalk-select-1/btn_choice";
    for (int taps = 0; !canTap(accept); ++taps) {
        ASSERT_LT(taps, 30) << "she asks no favour";
        game.tap("msg_lv");
        game.wait(1);
    }
    game.tap(accept);
    ASSERT_TRUE(data.getTask(FeedTheDog));
    const std::string thrown = nameOf(ThrowingStone);
    EXPECT_TRUE(runUntil([&] { return game.shows(thrown); }, 8)) << "she does not say what a rabbit is had with";
    game.wait(2);
    game.screenshot("small_game_girl");
    game.tap("btn_return");
    game.wait(1);

    game.tap("btn_task");
    game.waitForPanel(UIPanelType::Actor);
    game.wait(0.5f);  // the list fills one row a frame, and the last is chosen
    ASSERT_TRUE(game.shows(GameConfig::getTaskInfo(FeedTheDog)->title));
    EXPECT_TRUE(game.shows(thrown)) << "the favour does not say what a rabbit is had with";
    game.screenshot("small_game_favour");
}

}  // namespace
}  // namespace test::fight
