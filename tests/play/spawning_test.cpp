#include "core/config/game_config.h"
#include "core/save/death_record.h"
#include "fight_test.h"

namespace test::fight {
namespace {

class Spawning : public FightTest {
protected:
    static constexpr int FlaxPatch = 113;

    /// Goes to the patch, and counts what grows there.
    std::vector<Ref<MonsterBase>> visitFlax() {
        const MonGenInfo& patch = *GameConfig::getMonGenInfo(FlaxPatch);
        game.teleport({patch.x, patch.y, patch.z + patch.range + 1});
        game.wait(0.5f);
        return living([](const MonsterBase& creature) { return creature.MonID == FlaxPatch; });
    }

    static std::vector<Ref<MonsterBase>> hunters() { return living(&MonsterBase::isAttacker); }

    /// Lets that much time pass, through which the player is healed of every wound.
    void endure(float seconds) {
        EXPECT_FALSE(runUntil(
            [&] {
                data.playerData.hp = game.player().hp = game.player().maxHp();
                return data.isDead();
            },
            seconds));
    }

    void beEaten() {
        data.decHp(data.playerData.hp - 1, false);
        meet(Wolf, 1);
        game.waitForPanel(UIPanelType::Death);
        game.wait(1);
        game.screenshot("fight_fall");
        game.waitFor("the record", [] { return canTap("btn_reload"); });
        game.wait(0.6f);
    }
};

TEST_F(Spawning, APointRemembersItsSurvivorsAcrossAMapChangeAndASaveAndThenRefills) {
    ASSERT_EQ(visitFlax().size(), 4u);
    visitFlax().front()->kill();

    game.travelTo(Woods);
    game.travelTo(Camp);
    ASSERT_EQ(visitFlax().size(), 3u);
    visitFlax().front()->kill();

    game.saveAndContinue();
    EXPECT_EQ(visitFlax().size(), 2u);

    game.skipToHour(17);
    EXPECT_EQ(visitFlax().size(), 2u);
    game.skipToHour(19);
    EXPECT_EQ(visitFlax().size(), 4u) << "what grows near the camp comes back every evening";
}

TEST_F(Spawning, ATideComesOnItsDayKeepsItsCountAndEnds) {
    constexpr float BetweenCounts = 16;
    const auto wanted = static_cast<std::size_t>(GameConfig::tideMonCount + GameConfig::tideMonInc);
    const auto killAll = [] {
        for (Ref<MonsterBase> hunter : hunters()) hunter->kill();
    };
    data.playerData.gameTime = 3 * MinutesPerDay + 7 * MinutesPerHour;
    game.travelTo(Town);
    killAll();
    game.wait(BetweenCounts);
    EXPECT_THAT(hunters(), testing::IsEmpty());
    EXPECT_EQ(textOf("txt_tideMsg"), format(GameConfig::getStr("s_tidebegintime1"), 1));

    game.skipToHour(8);
    for (int wave = 0; wave < 2; ++wave) {
        endure(BetweenCounts);
        EXPECT_EQ(hunters().size(), wanted) << wave;
        endure(8);
        game.screenshot(format("fight_tide{0}", wave));
        const auto near = std::ranges::count_if(hunters(), [&](auto hunter) { return distanceTo(hunter) < 4; });
        EXPECT_GE(static_cast<std::size_t>(near), wanted / 2) << "they come for him";
        killAll();
    }

    game.skipToHour(8 + GameConfig::tideTimeDuration);
    EXPECT_EQ(data.tideNum, 0);
    game.wait(BetweenCounts);
    EXPECT_THAT(hunters(), testing::IsEmpty());
}

using Dying = Spawning;

TEST_F(Dying, ThePlayerSeesTheRecordReloadsPlaysOnAndDiesAgain) {
    goToOpenGround();
    equip(Machete);
    game.save();
    const Vec3 saved = game.position();
    game.give(Hide);
    game.steer(Forward, 1);

    beEaten();
    game.screenshot("fight_death");
    EXPECT_EQ(textOf("text_deathrecord"), DeathRecordData::inst().getStr());
    EXPECT_FALSE(game.shows("s_deathrecord_empty"));
    game.tap("btn_reload");
    game.waitForMap();
    EXPECT_EQ(data.getItemCount(Hide), 0);
    EXPECT_EQ(game.player().hp, game.player().maxHp());
    EXPECT_LT(distanceOnGround(game.position(), saved), 0.1f);
    EXPECT_THAT(hunters(), testing::IsEmpty());

    game.clearCreatures();
    game.steer(Forward, 1);
    EXPECT_GT(distanceOnGround(game.position(), saved), 2);
    slay(meet(Walker, 1.5f));
    game.screenshot("fight_after_reload");

    beEaten();
    game.tap("btn_home");
    game.tap("PanelConfirm/btn_ok");
    game.waitForPanel(UIPanelType::Start);
    EXPECT_EQ(Time::scale(), 1);
}

}  // namespace
}  // namespace test::fight
