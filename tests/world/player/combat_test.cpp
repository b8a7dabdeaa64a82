/*
 * Lets the player fight dummies that count what they lose, with bare hands, an axe, a pistol and a
 * grenade, and fires bullets directly where the shot itself is the subject. Input goes through the
 * attack stick, then time runs until the player is idle again or a given moment is reached. Damage
 * is compared as exact sums, so the figures in one test often explain those in another.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/player_test.h"
#include "support/scenery.h"
#include "world/player/bullet_kinds.h"

namespace test {
using namespace game;

class Combat : public PlayerTest {
protected:
    // Makes sure that the tap began a swing before waiting for its end; otherwise a player who
    // never left idle would pass.
    void strikeOnce() {
        tap("attack");
        EXPECT_NE(player->AnimState(), EPS_IDLE);
        EXPECT_TRUE(reaches(EPS_IDLE));
    }
};

TEST_F(Combat, ASwingHitsEachCreatureInItsFanOnceAndNoneThroughAWall) {
    wear(Axe);
    const auto ahead = Dummy::at({0, 0, 1}), aside = Dummy::at({1, 0, 1.1f}), behind = Dummy::at({0, 0, -1.2f});
    const auto walled = Dummy::at({-1.1f, 0, 1.1f});
    // The wall is turned by 45 degrees to stand squarely between the player and the walled dummy,
    // which is otherwise as near as the one aside.
    makeBox("wall", {-0.7f, 1, 0.7f}, {0.7f, 2, 0.05f}, {0, -45, 0});
    strikeOnce();
    EXPECT_EQ(ahead->lost(), 20);
    EXPECT_EQ(aside->lost(), 20);
    EXPECT_EQ(walled->lost(), 0);
    EXPECT_EQ(behind->lost(), 0);
    // The dummy behind is not hurt, but it notices the blow.
    EXPECT_GT(behind->disturbances, 0);
}

TEST_F(Combat, SkillAndSicknessScaleABlowAndGuardsAreSpared) {
    wear(Axe);
    const auto dummy = Dummy::at({0, 0, 1}), guard = Dummy::at({0.9f, 0, 0.9f}, MonsterAI::GUARD);
    data.playerData.skillpoints[static_cast<int>(SkillType::Melee)] = 2;
    strikeOnce();
    EXPECT_EQ(dummy->lost(), 22);
    data.setStatus(StatusType::diarrhea, true);
    data.setStatus(StatusType::fever, true);
    data.playerData.hunger = 0;
    strikeOnce();
    // The total is 23 after 22 from the first blow, so sickness and hunger together bring the
    // second one down to 1.
    EXPECT_EQ(dummy->lost(), 23);
    EXPECT_EQ(guard->lost(), 0);
}

TEST_F(Combat, AHeldStickSwingsOnAlsoWhileWalkingSlowly) {
    const auto dummy = Dummy::at({0, 0, 1});
    Finger finger("attack");
    runSeconds(2.1f);
    // No weapon is worn, so each of the three blows in 2.1 s has the bare AttackPower.
    EXPECT_EQ(dummy->lost(), 3 * GameConfig::AttackPower);

    holdKeys({0, -1}, 1);
    EXPECT_NEAR(position().z, -1.08f, 0.1f);
    EXPECT_THAT(player->object().forward(), isNear(Forward, 0.01f)) << "he keeps facing his target";
}

TEST_F(Combat, AHunterAtArmsLengthIsShovedInstead) {
    const auto hunter = Dummy::at({0, 0, 0.8f}, MonsterAI::ATTACK);
    strikeOnce();
    EXPECT_EQ(hunter->shoves, 1);
    EXPECT_EQ(hunter->lost(), 0);
}

TEST_F(Combat, AWeaponThatBreaksIsShownAsWhatItBecomes) {
    wear(BrittleKnife);
    Dummy::at({0, 0, 1});
    strikeOnce();
    ASSERT_EQ(data.weaponInHand()->def, Stick);
    // The reach has to follow the new weapon as well, and not stay that of the broken knife.
    EXPECT_FLOAT_EQ(player->attackDistance, 1.3f);
}

TEST_F(Combat, TargetsAreChosenByTheWeaponInHand) {
    const struct {
        bool gun;
        Vec3 place;
        MonsterAI ai;
        bool chosen;
    } cases[] = {
        {false, {0, 0, -0.7f}, MonsterAI::ANIMAL, true}, {false, {0, 0, -1}, MonsterAI::ANIMAL, false},
        {false, {0, 0, 1}, MonsterAI::PLANT, true},      {false, {0, 0, 1}, MonsterAI::GUARD, false},
        {true, {0, 0, -9.99f}, MonsterAI::ANIMAL, true}, {true, {0, 0, 10}, MonsterAI::ANIMAL, false},
        {true, {0, 0, 3}, MonsterAI::PLANT, false},      {true, {1, 2, 0}, MonsterAI::ATTACK, false},
    };
    player->view = 20;
    for (const auto& [gun, place, ai, chosen] : cases) {
        // The pistol stays in hand once worn, so the cases without a gun have to come first.
        if (gun && !data.weaponInHand()) wear(Pistol);
        const auto dummy = Dummy::at(place, ai);
        EXPECT_EQ(bool(player->searchTarget()), chosen) << gun << " " << place.z;
        // Switched off, so that it can't be chosen in place of the next case's dummy.
        dummy->object().setActive(false);
    }
}

TEST_F(Combat, AGunTurnsToALowTargetAndFiresUntilItIsEmpty) {
    const ItemPtr pistol = wear(Pistol);
    data.playerData.skillpoints[static_cast<int>(SkillType::firearms)] = 3;
    const auto rabbit = Dummy::at({4, 0, -1}, MonsterAI::ANIMAL, 0.7f);
    Finger finger("attack");
    runSeconds(0.25f);
    EXPECT_EQ(pistol->np0, 2);
    runSeconds(0.1f);
    EXPECT_EQ(pistol->np0, 1);
    finger.lift();
    runSeconds(1);
    // The pistol's 20 becomes 23 with a firearms skill of 3. One round was fired before the finger
    // was lifted.
    EXPECT_EQ(rabbit->lost(), 23);
    EXPECT_EQ(rabbit->m_lastKiller.get(), player.get());

    hold("attack", 3);
    EXPECT_TRUE(reaches(EPS_IDLE));
    // The last round brings the sum to 2 * 23 = 46, and then the player comes to rest although the
    // stick was held for 3 s.
    EXPECT_EQ(rabbit->lost(), 46);
}

TEST_F(Combat, AnEmptyGunClicksWithoutTurningToANewTarget) {
    wear(Pistol)->np0 = 0;
    Finger finger("attack");
    runFrames();
    // The target appears after the shot has begun, so turning to it would mean that an empty gun
    // still searches.
    ASSERT_TRUE(Dummy::at({3, 0, 0}));
    EXPECT_TRUE(reaches(EPS_IDLE));
    EXPECT_FALSE(player->getTarget());
    EXPECT_THAT(player->object().forward(), isNear(Forward));
}

TEST_F(Combat, AGunTakesTheNearestTargetAnewAtTheEndOfEachClip) {
    wear(Pistol);
    player->view = 20;
    const auto far = Dummy::at({6, 0, 0});
    Finger finger("attack");
    runSeconds(0.1f);
    EXPECT_EQ(player->getTarget().get(), far.get());
    // The nearer dummy arrives in the middle of a clip. The old target is kept at 0.3 s and
    // replaced by 0.6 s.
    const auto near = Dummy::at({0, 0, 2});
    runSeconds(0.2f);
    EXPECT_EQ(player->getTarget().get(), far.get());
    runSeconds(0.3f);
    EXPECT_EQ(player->getTarget().get(), near.get());
}

TEST_F(Combat, AGunHitsWhatStandsAgainstTheMuzzle) {
    wear(Pistol);
    const auto dummy = Dummy::at({0, 0, 0.62f});
    strikeOnce();
    runSeconds(0.5f);
    EXPECT_EQ(dummy->lost(), 20);
}

TEST_F(Combat, ACreaturesShotLeavesItsOwnBodyAndIsStoppedByWalls) {
    const auto shooter = Dummy::at({0, 0, 6});
    for (int item : {Cartridge, Shell}) {
        const int before = player->hp;
        // The shot starts inside its shooter, who must not stop it.
        Bullet::create(shooter, item, 7, {0, 1, 6}, -Forward, PlayerTag, 1);
        runSeconds(1);
        EXPECT_EQ(before - player->hp, 7) << item;
    }
    const int before = player->hp;
    makeBox("wall", {0, 1, 3}, {2, 2, 0.05f});
    Bullet::create(shooter, Cartridge, 7, {0, 1, 6}, -Forward, PlayerTag, 1);
    runSeconds(1);
    EXPECT_EQ(player->hp, before);
    EXPECT_FALSE(Scenes::findComponent<BulletBase>());
    // An item that is no ammunition gives no bullet.
    EXPECT_FALSE(Bullet::create(shooter, 999, 7, {}, Forward, PlayerTag, 1));
}

TEST_F(Combat, AShotPassesPetsAndLandsAsOftenAsItsHitRate) {
    Dummy::at({0, 0, 2})->object().setLayer(GameConfig::Layer_pets);
    const auto dummy = Dummy::at({0, 0, 4});
    for (int i = 0; i < 200; ++i) Bullet::create(player, Cartridge, 1, {0, 1, 0.5f}, Forward, MonsterTag, 0.5f);
    runSeconds(1);
    // Of 200 shots at a rate of 0.5, about 100 land. The spread is the root of 200 * 0.25, about
    // 7, so a margin of 25 rarely fails by chance.
    EXPECT_NEAR(dummy->lost(), 100, 25);
}

TEST_F(Combat, ASplashWeakensWithDistance) {
    const auto struck = Dummy::at({0, 0, 5}), near = Dummy::at({0.75f, 0, 5}), far = Dummy::at({-1.9f, 0, 5});
    const auto outside = Dummy::at({3, 0, 5});
    Bullet::create(player, Shell, 10, {0, 1, 0.5f}, Forward, MonsterTag, 1);
    runSeconds(1);
    // The dummy struck takes the plain 10 and no splash on top. The others get 12 at 0.75 m, 3 at
    // 1.9 m and nothing at 3 m.
    EXPECT_THAT((std::vector{struck->lost(), near->lost(), far->lost(), outside->lost()}),
                testing::ElementsAre(10, 12, 3, 0));
}

TEST_F(Combat, SpitPoisonsAlongItsLineWhenItEnds) {
    const int before = player->hp;
    Bullet::create({}, Spit, 20, {0, 1, 15}, -Forward, PlayerTag, 1);
    // This one flies off to the side. The loss of 20 below, and not 40, shows that its line
    // doesn't reach the player.
    Bullet::create({}, Spit, 20, {0, 1, 15}, Right, PlayerTag, 1);
    runSeconds(0.5f);
    EXPECT_EQ(player->m_poisonCount, 0);
    runSeconds(8);
    EXPECT_EQ(before - player->hp, 20);
}

TEST_F(Combat, AGrenadeBurstsAtItsMarker) {
    data.m_grenadeItemId = give(Grenade, 2)->id;
    const auto near = Dummy::at({6.9f, 0, 1.5f}), far = Dummy::at({6.9f, 0, -3});
    const auto marker = player->object().findDeep("throwtarget")->get<SpriteRenderer>();
    player->throwGrenadeBegin();
    // A full drag to the right sets the marker 6.9 m away, where the burst is expected.
    player->throwGrenadeDrag({1, 0});
    runFrames(2);
    ASSERT_TRUE(marker->isEnabled());
    EXPECT_THAT(flat(marker->object().position()), isNear({6.9f, 0, 0}));

    player->throwGrenade({1, 0});
    Ref<GrenadeControl> grenade;
    ASSERT_TRUE(runUntil([&] { return bool(grenade = Scenes::findComponent<GrenadeControl>()); }));
    Vec3 last;
    ASSERT_TRUE(runUntil([&] {
        // The grenade is gone once it bursts, so its position is noted on every pass and the last
        // one is taken as the place of the burst.
        if (grenade) last = grenade->object().position();
        return !grenade;
    }));
    EXPECT_THAT(flat(last), isNear({6.9f, 0, 0}, 0.6f));
    // This dummy stands 1.5 m from the marker and is hurt; the other, 3 m away, is not.
    EXPECT_EQ(near->lost(), 80);
    EXPECT_EQ(far->lost(), 0);
    EXPECT_EQ(data.getItemCount(Grenade), 1);
    EXPECT_FALSE(marker->isEnabled());
}

}  // namespace test
