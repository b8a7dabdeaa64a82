/*
 * Follows single creatures through sight, flight, hunting, wounds, death and the reuse of their
 * bodies. A test spawns kinds from the fixture's table, usually with the player at the origin,
 * lets frames run until a state or a loss of health shows, and compares the outcome with the row's
 * numbers. Behaviour runs on the frames and on the clips' events, so most waits are conditions
 * with a time limit rather than fixed pauses.
 */
#include "world/creatures/monster_object.h"

#include "creature_test.h"
#include "engine/runtime/scenes.h"
#include "world/building/building_controller.h"

namespace test {
namespace {

using enum EnumMonState;
using Monsters = CreatureTest;

TEST_F(Monsters, OptionsScaleAnimalsButNotPlants) {
    constexpr int Half = 2;
    for (auto option : {GameOptionType::mon_life, GameOptionType::mon_view}) data.setGameOption(option, Half);
    const auto rabbit = spawn(Rabbit, {0, 0, 9});
    // Whole numbers lose the fraction: 15 / 2 gives 7.
    EXPECT_EQ(rabbit->hp, 7);
    EXPECT_EQ(rabbit->view, 3);
    EXPECT_EQ(spawn(Bush, {3, 0, 9})->hp, 30);
    EXPECT_FALSE(Monster::create(999, {}, {}));
}

// With the wolf at z = 6, heading 180 looks straight at the player. It sees him at 60 degrees to
// either side but not at 75, so the fan's edge lies in between.
TEST_F(Monsters, SightIsAFanThatWallsBlock) {
    const auto wolf = spawn(Wolf, {0, 0, 6});
    const struct {
        float heading;
        bool sees;
    } cases[] = {{180, true}, {240, true}, {120, true}, {255, false}, {0, false}};
    for (auto [heading, sees] : cases) {
        wolf->object().setRotation(turnAbout(Up, heading));
        EXPECT_EQ(static_cast<bool>(wolf->searchTarget()), sees) << heading;
    }
    wolf->object().lookAt({});
    // Neither a motorbike nor a trigger hides the player; the plain block added last does.
    addBlock({0, 1, 2}, {4, 2, 0.2f}, "motorbike");
    addBlock({0, 1, 3}, {4, 2, 0.2f})->get<Collider>()->setTrigger(true);
    EXPECT_TRUE(wolf->searchTarget());
    addBlock({0, 1, 4}, {4, 2, 0.2f});
    EXPECT_FALSE(wolf->searchTarget());
}

TEST_F(Monsters, ShyAnimalFleesAtDoubleSpeedUntilItIsSafe) {
    const auto rabbit = spawn(Rabbit, {0, 0, 4});
    ASSERT_TRUE(runUntil([&] { return rabbit->state == EMS_FLEE; }, 2));
    // The first second is left out of the measurement, so that turning and starting do not distort
    // the speed.
    runSeconds(1);
    const float before = fromPlayer(rabbit);
    runSeconds(1);
    // The rabbit's speed is 1, so fleeing at double speed gains 2 in a second. It stops at 9,
    // which is one and a half times its view of 6.
    EXPECT_NEAR(fromPlayer(rabbit) - before, 2, 0.1);
    ASSERT_TRUE(runUntil([&] { return rabbit->state == EMS_IDLE; }));
    EXPECT_NEAR(fromPlayer(rabbit), 9, 0.1);
}

// Both animals face the player from about 2.8 away, well within their view of 6, so their calm is
// not blindness. A blow need not bring on the hurt state, hence the loop of single points, for
// which the deer's 500 health leaves room.
TEST_F(Monsters, CalmAnimalsAnswerOnlyAWound) {
    const auto deer = spawn(Deer, {-2, 0, 2}, 135);
    const auto boar = spawn(Boar, {2, 0, 2}, 225);
    runSeconds(2.5f);
    EXPECT_EQ(deer->state, EMS_IDLE);
    EXPECT_EQ(boar->state, EMS_IDLE);

    while (deer->state != EMS_HURT) deer->damage(1, player);
    EXPECT_TRUE(deer->headBar());
    EXPECT_TRUE(runUntil([&] { return deer->state == EMS_FLEE; }, 1));
    boar->damage(1, player);
    EXPECT_TRUE(runUntil([&] { return player->hp < player->maxHp(); }, 5));
    runSeconds(3);
    EXPECT_FALSE(deer->headBar());
}

TEST_F(Monsters, HunterChasesAndBitesHarderAtNight) {
    spawn(Wolf, {0, 0, 6});
    // Takes the health at the time of the call, so one bite can be compared with the next.
    const auto nextBite = [&] {
        const int before = player->hp;
        EXPECT_TRUE(runUntil([&] { return player->hp < before; }));
        return before - player->hp;
    };
    EXPECT_EQ(nextBite(), 10);
    // Game time counts minutes, so this is twelve hours on. Attack goes from 10 to 13 and the
    // gunman's defense from 5 to 6, while the rock keeps its 5.
    data.playerData.gameTime += 12 * 60;
    EXPECT_EQ(nextBite(), 13);
    EXPECT_EQ(spawn(Gunman, {9, 0, 9})->defense(), 6);
    EXPECT_EQ(spawn(Rock, {-9, 0, 9})->defense(), 5);
}

TEST_F(Monsters, BiteMissesWhenThePreyStepsAwayOrAWallIsBetween) {
    const auto wolf = spawn(Wolf, {0, 0, 1});
    ASSERT_TRUE(runUntil([&] { return wolf->state == EMS_ATTACK; }));
    // The end of a clip with another name must not end the attack.
    wolf->object().get<AnimBase>()->onAnimEndEvent(AnimatorState{"attack6", "attack6"});
    EXPECT_EQ(wolf->state, EMS_ATTACK);
    // He moves during the attack, before the blow lands. The health check at the end of the test
    // covers this miss as well as the wall.
    player->object().setPosition({0, 0, -3});
    ASSERT_TRUE(runUntil([&] { return wolf->state == EMS_IDLE; }));

    player->object().setPosition({});
    addBlock({0, 1, 0.5f}, {9, 2, 0.1f});
    runSeconds(5);
    EXPECT_EQ(player->hp, player->maxHp());
}

TEST_F(Monsters, ShooterHitsFromAfar) {
    const auto gunman = spawn(Gunman, {0, 0, 6});
    ASSERT_TRUE(runUntil([&] { return player->hp < player->maxHp(); }));
    // It has a reach of 7 and stood at 6, so it must have hit without closing in.
    EXPECT_GT(fromPlayer(gunman), 5.5f);
}

TEST_F(Monsters, PauseFreezesAHunterWhileItsMemoryFades) {
    const auto wolf = spawn(Wolf, {0, 0, 6});
    wolf->disturb(player);
    data.mPause = true;
    // The target is forgotten although the pause holds the wolf in place: the memory's clock runs
    // on.
    runSeconds(26);
    EXPECT_NEAR(fromPlayer(wolf), 6, 0.01);
    EXPECT_FALSE(wolf->target());
}

TEST_F(Monsters, HunterSidestepsAWall) {
    addBlock({0, 1, 3}, {3, 2, 0.4f});
    spawn(Wolf, {0, 0, 5})->disturb(player);
    EXPECT_TRUE(runUntil([&] { return player->hp < player->maxHp(); }, 15));
}

TEST_F(Monsters, HunterTurnsOnABuildingInItsWay) {
    // As wide as the wall that a hunter walks around, but with a BuildingController it becomes a
    // target itself.
    const auto building = addBlock({0, 0, 3}, {3, 4, 0.2f}, "building")->add<BuildingController>();
    const auto wolf = spawn(Wolf, {0, 0, 5});
    wolf->disturb(player);
    EXPECT_TRUE(runUntil([&] { return wolf->target().get() == building.get() && wolf->state == EMS_ATTACK; }, 6));
}

TEST_F(Monsters, ShoveAndMotorbikeMoveTheLivingButNotThroughWalls) {
    addBlock({0, 1, 2.1f}, {4, 2, 0.1f});
    const auto wolf = spawn(Wolf, {0, 0, 1.2f}).as<MonsterObject>();
    wolf->pushed();
    ASSERT_TRUE(runUntil([&] { return wolf->state == EMS_IDLE; }, 1));
    // The push leads away from the player and ends at the wall, whose near face is at 2.05; the
    // rest is the room the wolf's body takes.
    EXPECT_NEAR(at(wolf).z, 1.72f, 0.05f);

    wolf->disturb(player);
    wolf->goback(Right);
    EXPECT_FALSE(wolf->target());
    // No frames have run since the call: goback moves the wolf by 1 at once, and also makes it
    // drop its target.
    EXPECT_NEAR(at(wolf).x, 1, 0.01f);

    const auto rock = spawn(Rock, {5, 0, 0}).as<MonsterObject>();
    rock->goback(Right);
    EXPECT_EQ(at(rock).x, 5);
    wolf->kill();
    wolf->goback(Right);
    EXPECT_EQ(wolf->motion(), Motion::Death);
}

TEST_F(Monsters, CorpseHoldsLootAndItsBodyComesBackClean) {
    const auto wolf = spawn(Wolf, {0, 3, 12});
    runFrames(3);
    EXPECT_NEAR(at(wolf).y, 0, 0.05f);
    const int expBefore = data.exp();
    wolf->damage(50, player);
    EXPECT_EQ(data.exp() - expBefore, 7);
    ASSERT_TRUE(pointOn(wolf));
    ASSERT_EQ(pointOn(wolf)->opdata->size(), 1u);
    EXPECT_EQ(pointOn(wolf)->opdata->front()->def, Wood);

    // The wolf lies 5 from this centre, within the radius of 6. Dead as it is, it counts as danger
    // until waitDestroy is called.
    EXPECT_TRUE(MonsterBase::dangerArea({0, 0, 7}, 6));
    wolf->waitDestroy(false);
    EXPECT_FALSE(MonsterBase::dangerArea({0, 0, 7}, 6));
    // Held beyond the wolf's end, to show below that the next wolf gets this very object.
    const Ref<Object> body = wolf->object();
    runSeconds(19.5f);
    EXPECT_TRUE(wolf);
    runSeconds(1.5f);
    EXPECT_FALSE(wolf);
    EXPECT_FALSE(Scenes::findObject("--RootMonster--"));

    const auto next = spawn(Wolf, {0, 0, 3});
    EXPECT_EQ(&next->object(), body.get());
    EXPECT_EQ(body->parent()->name(), "--RootMonster--");
    EXPECT_FALSE(pointOn(next));
    EXPECT_TRUE(runUntil([&] { return player->hp < player->maxHp(); }));
    // A single bite of 10. A blow listener left on the reused body from its former life would make
    // it bite twice.
    EXPECT_EQ(player->maxHp() - player->hp, 10);
}

TEST_F(Monsters, OneMarkedAsAbandonedLeavesItsLootOnlyToAKiller) {
    for (const bool byPlayer : {true, false}) {
        const auto wolf = spawn(Wolf, {0, 0, 12});
        wolf->m_destroy = true;
        // Both ways kill, but kill() names no killer, and so an abandoned creature leaves nothing.
        byPlayer ? wolf->damage(50, player) : wolf->kill();
        EXPECT_EQ(bool(pointOn(wolf)), byPlayer);
        wolf->doDestroy();
        runFrames();
    }
}

TEST_F(Monsters, OneKilledInTheFrameOfItsMakingStaysDead) {
    // Not through spawn, which would run frames first. The blow has to land before the creature's
    // first frame, whose setup must not revive it.
    const auto wolf = Monster::create(Wolf, {0, 0, 5}, {});
    wolf->damage(50, player);
    runFrames(2);
    EXPECT_TRUE(wolf->isDead());
}

TEST_F(Monsters, GuardKillsAnIntruderAndReturnsToItsPost) {
    const Vec3 post{3, 0, 0};
    const auto guard = spawn(Guard, post, 90);
    const auto bush = spawn(Bush, {3, 0, -2});
    const auto beyond = spawn(Wolf, {3, 0, 10000});
    // A plant is no intruder, and the wolf is too far away.
    EXPECT_FALSE(guard->searchTarget());
    beyond->doDestroy();
    const auto intruder = spawn(Sloth, {3, 0, 6});
    // The sloth's 50 health falls by the guard's attack of 20: 30, then 10, then dead. The blows
    // come 2 seconds apart, as the guard's attackSpeed says.
    ASSERT_TRUE(runUntil([&] { return intruder->hp == 30; }));
    const float firstBlow = Time::now();
    ASSERT_TRUE(runUntil([&] { return intruder->hp == 10; }));
    EXPECT_NEAR(Time::now() - firstBlow, 2, 0.1);
    ASSERT_TRUE(runUntil([&] { return intruder->isDead(); }));

    guard->damage(5, player);
    runSeconds(9);
    EXPECT_LT(glm::distance(at(guard), post), 1.2f);
    EXPECT_NEAR(guard->object().eulerAngles().y, 90, 0.1f);
    // The player's blow did not turn the guard against him, nor did it harm the bush beside its
    // post.
    EXPECT_EQ(player->hp, player->maxHp());
    EXPECT_EQ(bush->hp, 30);

    guard->damage(999, intruder);
    EXPECT_EQ(guard->motion(), Motion::Death);
    EXPECT_EQ(guard->state, EMS_IDLE);
}

TEST_F(Monsters, PlantOffersItsHarvestToAPlayerInReach) {
    const auto bush = spawn(Bush, {0, 2, 1});
    runSeconds(0.5f);
    EXPECT_NEAR(at(bush).y, 0, 0.05f);
    ASSERT_EQ(OperationIconControl::FirstIcon(), pointOn(bush));
    EXPECT_EQ(pointOn(bush)->type, OperationIconType::plant);
    EXPECT_EQ(pointOn(bush)->opdata->at(0)->def, Wood);
    // The row gives sounds 3 and 4, but a plant ends up with neither.
    EXPECT_EQ(bush->sound + bush->deathSound, 0);
    bush->damage(99, player);
    EXPECT_EQ(bush->motion(), Motion::Death);
    EXPECT_EQ(bush->state, EMS_IDLE);
    bush->doDestroy();
    runFrames(2);
    EXPECT_FALSE(OperationIconControl::FirstIcon());
}

}  // namespace
}  // namespace test
