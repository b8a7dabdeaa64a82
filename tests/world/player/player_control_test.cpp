/*
 * Drives the player through keys, direct calls and game messages, then checks his position,
 * animation state, health and worn gear. The game's data and the player object are watched side by
 * side, since health, running and equipment live in the data while movement and models live on the
 * object. Frames have to be run between a cause and its effect, except where a check right after a
 * message shows that it acts at once.
 */
#include "engine/render/light.h"
#include "foundation/game_message.h"
#include "support/app/player_test.h"
#include "support/scenery.h"

namespace test {
using namespace game;
using testing::ElementsAre;

using Player = PlayerTest;

TEST_F(Player, RunsAlongTheCamerasAxesAtTheSpeedOfHisGaitAndLoad) {
    rig->setEulerAngles({0, 45, 0});
    // Average velocity over the two seconds the keys are held, with height left out. At 2.7 a
    // second he covers 5.4 units along the rig's right, which the turn of 45 degrees makes a
    // diagonal of the world.
    const auto pace = [&] {
        const Vec3 from = position();
        holdKeys({1, 0}, 2);
        runFrames(2);
        return flat(position() - from) / 2.0f;
    };
    EXPECT_THAT(pace(), isNear(rig->right() * 2.7f, 0.08f));
    EXPECT_THAT(player->object().forward(), isNear(rig->right()));

    data.playerData.strength = 0;
    // Without strength he keeps 0.4 of his pace: 2.7 * 0.4 = 1.08.
    EXPECT_THAT(pace(), isNear(rig->right() * 1.08f, 0.05f));
    EXPECT_THAT(toasts(), ElementsAre(GameConfig::getStr("S_1003")));

    give(Anvil);
    data.update(0);
    EXPECT_THAT(pace(), isNear({}));
    EXPECT_THAT(toasts(), testing::Contains(GameConfig::getStr("S_1004")));
}

TEST_F(Player, StandsStillWhileAPanelLocksHim) {
    UIManager::isLockPlayer = true;
    holdKeys({0, 1}, 0.5f);
    EXPECT_THAT(position(), isNear({}));
}

TEST_F(Player, ANewLifeDropsTheOldOnesSlownessAndPoison) {
    data.setIsRun(false);
    player->poison(50);
    // The flag is written past its setter, so undoing the slowness is left to initData.
    data.m_isRun = true;
    player->initData();
    // Poison hurts in steps about a second apart, so two seconds would show a dose that was still
    // working.
    runSeconds(2);
    EXPECT_EQ(player->lowSpeed, 1);
    EXPECT_EQ(player->hp, player->maxHp());
}

TEST_F(Player, ActionsEndWithTheirClipsOrWhenTheyAreCalledOff) {
    player->roll();
    ASSERT_TRUE(reaches(EPS_IDLE, 1));
    // The roll carries him 5.4 * 0.7 = 3.78 units forward.
    EXPECT_NEAR(position().z, 5.4f * 0.7f, 0.25f);

    player->fishing(Right, position() + Right * 3.0f);
    ASSERT_TRUE(reaches(EPS_FISHING));
    // Fishing has no end of its own: six seconds pass without a return to idle, until fishingexit
    // is called.
    EXPECT_FALSE(reaches(EPS_IDLE, 6));
    player->fishingexit();
    EXPECT_TRUE(reaches(EPS_IDLE));

    GameMessage::inst().dispatchEvent(GameMessage::EventPICKSTART);
    EXPECT_FALSE(reaches(EPS_IDLE, 4));
    EXPECT_LT(player->Anim()->getAnim()->state().normalizedTime, 1.1f) << "the clip starts over";
    GameMessage::inst().dispatchEvent(GameMessage::EventPickShowItem);
    EXPECT_EQ(player->AnimState(), EPS_IDLE);
}

TEST_F(Player, WoundsReachTheGamesStateAndNothingRaisesTheDead) {
    const int full = player->hp;
    player->damage(30, player);
    EXPECT_EQ(data.playerData.hp, full - 30);
    EXPECT_TRUE(isShown("slider_hp"));

    player->kill();
    EXPECT_TRUE(data.isDead());
    // Each of these calls could put another state over the death pose: the end of a pickup, a
    // roll, a change of gear in all slots, and two seconds of movement keys.
    GameMessage::inst().dispatchEvent(GameMessage::EventPICKITEMCANCEL);
    player->roll();
    player->onEquipmentChange(PlayerControl::AllSlots, 1);
    holdKeys({0, 1}, 2);
    EXPECT_EQ(player->AnimState(), EPS_DIE);
    EXPECT_THAT(position(), isNear({}));

    // Health goes back into the game's data before initData starts the new life; the keys that did
    // nothing above then move him again.
    data.playerData.hp = full;
    player->initData();
    holdKeys({0, 1}, 1);
    EXPECT_GT(position().z, 1);
}

TEST_F(Player, GearShowsOnItsBonesAndMovesToTheModelOfNewClothes) {
    // The bone is looked up on each call, because the coat replaces the model and its bones with
    // it.
    const auto on = [&](const char* bone) { return player->object().findDeep(bone)->childCount(); };
    const auto lights = [&] { return player->object().getAllInChildren<Light>().size(); };
    wear(Helmet);
    wear(Torch);
    wear(Lamp);
    // Torch and lamp are both worn, yet just one light burns.
    EXPECT_EQ(lights(), 1);
    const Ref<PlayerAnimator> plain = player->Anim();

    wear(Coat);
    EXPECT_NE(player->Anim(), plain);
    EXPECT_TRUE(player->object().findDeep("coat"));
    EXPECT_EQ(on("Bone_prop_hat"), 1);
    EXPECT_EQ(on("Bone_weapon_rifle"), 1);
    EXPECT_EQ(player->Anim()->getWeapon(), WeaponPose::Melee);
    EXPECT_EQ(lights(), 1);
    EXPECT_TRUE(player->object().findDeep("effect")->isActive());

    GameMessage::inst().dispatchEvent(GameMessage::EventWeaponLight, 0);
    EXPECT_EQ(lights(), 0);
    EXPECT_FALSE(player->object().findDeep("effect")->isActive());
    player->setFlashlightSwitch(true);
    EXPECT_GT(lights(), 0);

    for (int slot : {EnumEquipmentPos::weapon, EnumEquipmentPos::lighting}) data.removeEquipmentItem(slot);
    EXPECT_EQ(on("Bone_weapon_rifle"), 0);
    EXPECT_EQ(player->attackDistance, GameConfig::AttackDistance);
    EXPECT_EQ(lights(), 0);
}

}  // namespace test
