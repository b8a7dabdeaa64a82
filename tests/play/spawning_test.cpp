#include <numeric>

#include "core/config/game_config.h"
#include "core/save/death_record.h"
#include "fight_test.h"
#include "support/app/path_finder.h"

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
    EXPECT_EQ(visitFlax().size(), 2u) << "nothing grows again before his eyes";
    const MonGenInfo& acrossTheCamp = *GameConfig::getMonGenInfo(112);
    game.teleport({acrossTheCamp.x, game.position().y, acrossTheCamp.z});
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
    EXPECT_EQ(textOf("txt_tideMsg"), format(GameConfig::getStr("s_tideaway"), GameConfig::getMapName(4),
                                            format(GameConfig::getStr("s_tidebegintime1"), 1)));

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

// A point fills when he comes within its reach, and scatters what it makes around itself, so a pile may lie a
// little beyond that reach on the far side. He sees it made and walks over to it: it must wait for him.
TEST_F(Spawning, APileMadeAtTheFarEdgeOfAPointsReachWaitsForHimToWalkOverToIt) {
    constexpr int Branches = 110, Candidates = 24;
    constexpr float Edge = 14.6f, Unseen = MonsterBase::DespawnDistance + 0.3f;
    const MonGenInfo& point = *GameConfig::getMonGenInfo(Branches);
    const Vec3 centre{point.x, game.position().y, point.z};
    const auto piles = [] { return living([](const MonsterBase& one) { return one.MonID == Branches; }); };
    const auto onTheRim = [&](int index) {
        return centre + turnAbout(Up, 360.0f * static_cast<float>(index) / Candidates) * Forward * Edge;
    };
    // Stands on the rim of the reach, where there is ground to stand on; false when that place has none.
    const auto standAt = [&](Vec3 place) {
        game.teleport(place + Up);
        const auto ground = footing(*game.player().object().get<CharacterController>(), place + Up);
        if (!ground || distanceOnGround(*ground, place) > 0.1f) return false;
        game.teleport(*ground + Up * CharacterController::Skin);
        return distanceOnGround(game.position(), centre) < Edge + 0.2f;
    };

    const MonGenInfo& elsewhere = *GameConfig::getMonGenInfo(Branches + 2);  // across the camp
    const auto leave = [&] {
        game.teleport({elsewhere.x, game.position().y, elsewhere.z});
        return runUntil([&] { return piles().empty(); }, 10);
    };
    ASSERT_TRUE(leave());
    int first = 0;
    while (first < Candidates && !standAt(onTheRim(first))) ++first;
    ASSERT_LT(first, Candidates) << "there is ground round the point";
    ASSERT_TRUE(runUntil([&] { return piles().size() == 3; }, 2)) << "the point fills as he comes near";

    // He goes round the rim, still within the point's reach, to where the pile that lies farthest out is beyond
    // the reach at which creatures are taken away.
    Ref<MonsterBase> pile;
    for (const Ref<MonsterBase>& one : piles()) {
        if (!pile ||
            distanceOnGround(one->object().position(), centre) > distanceOnGround(pile->object().position(), centre)) {
            pile = one;
        }
    }
    const Vec3 seen = pile->object().position();
    std::vector<int> rim(Candidates);
    std::iota(rim.begin(), rim.end(), 0);
    std::ranges::sort(rim, std::greater{}, [&](int index) { return glm::distance(onTheRim(index), seen); });
    const auto far = std::ranges::find_if(rim, [&](int index) { return standAt(onTheRim(index)); });
    ASSERT_NE(far, rim.end());
    ASSERT_GT(glm::distance(game.position(), seen), Unseen) << "the pile lies beyond the reach of the sweep";
    game.screenshot("spawning_far_pile");

    // He looks at it a while, then goes over to it.
    EXPECT_FALSE(
        runUntil([&] { return !pile || pile->isDead() || glm::distance(pile->object().position(), seen) > 0.05f; }, 8))
        << "the pile he saw made is still there";
    ASSERT_TRUE(pile && !pile->isDead());
    game.use(pile->object());
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    EXPECT_GT(data.getItemCount(Wood), 0);

    // Once he has left the point, what is left of it is taken away.
    EXPECT_TRUE(leave());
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
    EXPECT_EQ(std::ranges::count_if(game.log().texts(),
                                    [](const std::string& line) { return line.starts_with("ondeath state"); }),
              2)
        << "a line for each death";
    game.tap("btn_home");
    game.tap("PanelConfirm/btn_ok");
    game.waitForPanel(UIPanelType::Start);
    EXPECT_EQ(Time::scale(), 1);
}

// The log holds a line for every death, the first by a blow and a later one of hunger alike: it once held the first
// alone.
TEST_F(Dying, EachDeathWritesItsLineInTheLog) {
    goToOpenGround();
    game.save();
    const auto deaths = [&] {
        return std::ranges::count_if(game.log().texts(),
                                     [](const std::string& line) { return line.starts_with("ondeath state"); });
    };
    const auto before = deaths();
    beEaten();
    EXPECT_EQ(deaths(), before + 1) << "a blow";
    game.tap("btn_reload");
    game.waitForMap();
    game.clearCreatures();

    data.decHunger(data.playerData.hunger, false);
    data.decHp(data.playerData.hp - 1, false);
    game.waitFor(
        "death of hunger", [&] { return data.isDead(); }, 120);
    game.waitForPanel(UIPanelType::Death);
    EXPECT_EQ(deaths(), before + 2) << "hunger";
}

}  // namespace
}  // namespace test::fight
