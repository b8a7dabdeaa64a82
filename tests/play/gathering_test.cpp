#include "fight_test.h"

namespace test::fight {
namespace {

using Gathering = FightTest;

constexpr int BerryBush = 401, Berries = 1101, Rock = 502, LooseStones = 406, Stone = 10003;

TEST_F(Gathering, AFelledTreeIsSearchedByItsButtonThoughABushGrowsAgainstItsFarSide) {
    goToOpenGround();
    equip(Axe);
    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> tree = meet(Birch, 3);
    // Turned as the spawner may turn it, with a corner of its reach toward the player.
    const Quat corner = lookRotation(-ahead) * fromEuler(0, 45, 0);
    Monster::create(BerryBush, tree->object().position() + ahead * 0.9f, corner);
    game.walkTo(tree->object().position() - ahead * 1.2f);
    game.steer(ahead, 1);
    EXPECT_LT(distanceTo(tree), 0.7f) << "he stands at the trunk";
    game.wait(0.5f);
    EXPECT_THAT(OperationIconControl::enterList, testing::IsEmpty()) << "the bush is out of reach behind the trunk";

    slay(tree);
    waitForState(EPS_IDLE);
    game.wait(0.5f);
    game.screenshot("gathering_felled_tree");
    game.tap("btn_opbtn0");
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    EXPECT_GE(data.getItemCount(Wood), 5);
    EXPECT_EQ(data.getItemCount(Berries), 0);
}

// A patch may lay its bushes against each other. The one beyond stays out of reach until he steps up to it, while
// the button of the one just picked lingers for a moment.
TEST_F(Gathering, ABushBesideOneJustPickedIsSteppedUpToAndPicked) {
    constexpr float Near = 0.65f, Apart = 0.9f;
    goToOpenGround();
    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> first = meet(Kind(BerryBush), Near);
    const Ref<MonsterBase> second =
        Monster::create(BerryBush, first->object().position() + ahead * Apart, lookRotation(-ahead));
    game.wait(0.5f);
    ASSERT_EQ(OperationIconControl::enterList.size(), 1u) << "the far bush is out of reach";

    for (const Ref<MonsterBase> bush : {first, second}) {
        game.use(bush->object());
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
        EXPECT_TRUE(!bush || bush->isDead());
    }
    EXPECT_GT(data.getItemCount(Berries), 0);
}

// A bush cut down with the knife shrinks away, and its pick button goes with it: nothing is left to search.
TEST_F(Gathering, ABushCutDownLeavesNoPickButton) {
    constexpr int Knife = 2012;
    goToOpenGround();
    equip(Item(Knife));
    const Ref<MonsterBase> bush = meet(Kind(BerryBush), 0.9f);
    const Vec3 stood = bush->object().position();
    game.wait(0.5f);
    ASSERT_TRUE(isShown("btn_opbtn0"));
    slay(bush);
    waitForState(EPS_IDLE);
    game.wait(1);
    game.screenshot("gathering_cut_bush");
    EXPECT_THAT(OperationIconControl::enterList, testing::IsEmpty());
    EXPECT_FALSE(isShown("btn_opbtn0"));
    game.walkTo(stood, 0.3f);
    EXPECT_FALSE(isShown("btn_opbtn0")) << "walked up to what is left";
}

// What was searched may leave the player's reach before the bar is full: trampled, carried off, or walking away.
TEST_F(Gathering, ASearchWhoseFindLeftReachSaysThatItFoundNothing) {
    goToOpenGround();
    const Ref<MonsterBase> bush = meet(Kind(BerryBush), 0.65f);
    game.use(bush->object());
    game.wait(0.5f);
    ASSERT_TRUE(game.isOpen(UIPanelType::PickProgress));
    bush->object().setPosition(bush->object().position() + game.player().object().forward() * 8.0f);
    game.wait(0.5f);
    ASSERT_THAT(OperationIconControl::enterList, testing::IsEmpty());
    game.waitFor("the end of the search", [&] { return !game.isOpen(UIPanelType::PickProgress); });
    game.wait(0.2f);
    EXPECT_FALSE(game.isOpen(UIPanelType::Pick));
    EXPECT_TRUE(game.shows("S_1015"));
    EXPECT_EQ(data.getItemCount(Berries), 0);
}

TEST_F(Gathering, StonesComeFromRocksAndLooseStonesWhileABoulderSaysWhyItGivesNone) {
    std::vector<Ref<Object>> boulders = Scenes::findTagged("Boulder");
    ASSERT_FALSE(boulders.empty());
    const Vec3 start = game.position();
    const Vec3 boulder = (*std::ranges::min_element(boulders, {}, [&](Ref<Object> one) {
                             return distanceOnGround(one->position(), start);
                         }))->position();
    equip(Axe);
    game.walkTo(boulder, 1.7f);
    game.player().setPosAndRotate(game.position(), toEuler(lookRotation(flat(boulder - game.position()))));
    attackOnce();
    game.screenshot("gathering_boulder");
    EXPECT_TRUE(game.shows("s_boulder"));
    EXPECT_EQ(data.getItemCount(Stone), 0);
    // Held at it, the attack says so once, not a line for every blow.
    hold("attackjoy", 4);
    game.screenshot("gathering_boulder_held");
    EXPECT_EQ(std::ranges::count(shownTexts(), GameConfig::getStr("s_boulder")), 1);

    goToOpenGround();
    data.lockAllItem(false);
    const Ref<MonsterBase> rock = meet(Kind(Rock), 1.4f);
    game.screenshot("gathering_rock");
    // Blows of a bare hand leave the rock whole, and say so.
    for (int blow = 0; blow < 3; ++blow) attackOnce();
    EXPECT_TRUE(game.shows("s_needtool"));
    EXPECT_EQ(rock->hp, rock->maxHp());
    equip(Axe);
    slay(rock);
    loot(rock, "gathering_rock");
    const int fromTheRock = data.getItemCount(Stone);
    EXPECT_GE(fromTheRock, 4);

    const Ref<MonsterBase> stones = meet(Kind(LooseStones), 2);
    game.screenshot("gathering_loose_stones");
    loot(stones, "gathering_loose_stones");
    EXPECT_GE(data.getItemCount(Stone), fromTheRock + 2);
}

// The camp's own bushes, where its map grows them: walked up to by the stick with a bare hand, the knife and the axe in
// hand, each shows its pick button before he stops at its leaves, from whichever side he comes. So in a new game, and
// after what a long game brings on: the bushes gone while he was away and grown again, a game continued from a save,
// and days gone by.
TEST_F(Gathering, TheCampsBerryBushesAnswerWhateverHeHolds) {
    constexpr int Knife = 2012, Days = 1, Morning = 9;
    constexpr float Start = 4, StillFrames = 10, StoppedShort = 2;
    const std::vector<Vec3> patches = {{-20, 0, 27}, {30, 0, -2}, {4, 0, -53}};
    std::vector<std::string> silent;
    const auto walkAtEveryBush = [&](const std::string& when) {
        for (const auto& [hand, held] :
             std::vector<std::pair<std::string, int>>{{"nothing", 0}, {"knife", Knife}, {"axe", Axe}}) {
            if (held) equip(Item(held));
            for (const Vec3& patch : patches) {
                game.player().setPosAndRotate(patch + Vec3(0, game.position().y, -Start), {});
                game.wait(1.5f);
                const auto bushes = living([&](const MonsterBase& c) {
                    return c.mInfo->id == BerryBush && distanceOnGround(c.object().position(), patch) < 4;
                });
                if (bushes.empty()) silent.push_back(fmt::format("{}: no bush at ({}, {})", when, patch.x, patch.z));
                for (const Ref<MonsterBase>& bush : bushes) {
                    const Ref<OperationIconControl> point = bush->object().getInChildren<OperationIconControl>();
                    ASSERT_TRUE(point);
                    for (const Vec3& way : {Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(-1, 0, 0)}) {
                        const Vec3 at = bush->object().position();
                        data.playerData.hp = data.attrib.maxhp;
                        game.player().setPosAndRotate(at + way * Start, toEuler(lookRotation(-way)));
                        game.wait(0.3f);
                        float last = 99;
                        int still = 0;
                        bool shown = false;
                        game.steerUntil(-way, [&] {
                            shown =
                                std::ranges::count(OperationIconControl::enterList, point) > 0 && isShown("btn_opbtn0");
                            const float gap = distanceOnGround(game.position(), at);
                            still = last - gap < 0.001f ? still + 1 : 0;
                            last = gap;
                            return shown || still > StillFrames;
                        });
                        // Something else, often the patch's other bush or a tree that it grows against, stops him
                        // on that side short of this one.
                        const auto inTheWay =
                            Physics::raycast(game.position() + Up, -way, last, AllLayers, Triggers::Ignore);
                        const bool walled =
                            last > StoppedShort || (inTheWay && !inTheWay->object().getInParents<MonsterBase>());
                        if (!shown && !walled)
                            silent.push_back(
                                fmt::format("{}, {} in hand: bush at ({:.1f}, {:.1f}) from ({}, {}): "
                                            "stopped {:.2f} m off",
                                            when, hand, at.x, at.z, way.x, way.z, last));
                        else if (shown && hand == "axe" && way.z < 0)
                            game.screenshot(fmt::format("gathering_camp_bush_{}_{:.0f}_{:.0f}", when, at.x, at.z));
                    }
                }
            }
            data.removeEquipmentItem(EnumEquipmentPos::weapon);
        }
    };
    walkAtEveryBush("new");
    game.travelTo(Woods);
    game.travelTo(Camp);
    walkAtEveryBush("back");
    game.saveAndContinue();
    walkAtEveryBush("continued");
    game.skipMinutes(Days * 24 * 60);
    game.skipToHour(Morning);
    data.playerData.hp = data.attrib.maxhp;
    walkAtEveryBush("later");
    EXPECT_THAT(silent, testing::IsEmpty()) << fmt::format("{}", fmt::join(silent, "\n"));
}

// A bush that grows again where one was picked or cut down is made of what was left of that one: it shows in full and
// answers as the first did.
TEST_F(Gathering, ABushGrownAgainAfterOneWasPickedOrCutAnswersLikeTheFirst) {
    constexpr int Knife = 2012;
    for (const bool cut : {false, true}) {
        goToOpenGround();
        if (cut) equip(Item(Knife));
        const Vec3 start = game.position();
        const Vec3 ahead = game.player().object().forward();
        const Ref<MonsterBase> first = meet(Kind(BerryBush), 0.65f);
        const Ref<Object> body = Ref<Object>(first->object());
        if (cut) {
            slay(first);
        } else {
            game.use(first->object());
            game.waitForPanel(UIPanelType::Pick);
            game.tap("btn_pickall");
        }
        game.waitFor("the bush gone", [&] { return !first || first->isDead(); });
        game.wait(1);
        first->doDestroy();
        game.wait(2);

        game.player().setPosAndRotate(start - ahead * 3.f, toEuler(lookRotation(ahead)));
        game.wait(0.3f);
        const Ref<MonsterBase> again = Monster::create(BerryBush, start + ahead * 0.65f, lookRotation(-ahead));
        game.wait(0.5f);
        EXPECT_EQ(&again->object(), body.get()) << "the same body, from the pool";
        const Ref<OperationIconControl> point = again->object().getInChildren<OperationIconControl>();
        ASSERT_TRUE(point);
        game.steerUntil(
            ahead, [&] { return std::ranges::count(OperationIconControl::enterList, point) > 0; }, 4);
        game.wait(0.3f);
        game.screenshot(cut ? "gathering_bush_again_after_cut" : "gathering_bush_again_after_pick");
        EXPECT_TRUE(isShown("btn_opbtn0"))
            << (cut ? "cut" : "picked") << ": stands " << distanceTo(again) << " m from the bush";
        EXPECT_GT(again->object().find("model")->localScale().x, 0.9f) << "drawn in full";
        engine::destroy(Ref<Object>(again->object()));
        game.wait(0.2f);
    }
}

}  // namespace
}  // namespace test::fight
