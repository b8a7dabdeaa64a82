#include <gmock/gmock.h>

#include "core/state/game_data.h"
#include "support/app/playtest.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Outpost = 5, RadioHut = 5005, Siege = 2070, HoldOut = 2080, SiegePoint = 502;
constexpr int Machete = 2014, Key = 9001, Valve = 9002, Wire = 9003;

/// One of the creatures that the mended radio drew to the gate, as the player met it.
struct Besieger {
    Ref<MonsterBase> creature;
    Ref<RoleBase> lastHurtBy;
    bool dead = false;
};

class TheSiege : public testing::Test {
protected:
    void SetUp() override {
        game.travelTo(Outpost);
        game.readGuide();
        data.setEquipmentItem(game.give(Machete)->id);
        for (const int find : {Key, Valve, Wire}) {
            game.give(find);
            game.readGuide();
        }
    }

    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }

    /// Keeps up with the besiegers; a walk's or wait's every frame.
    bool watch() {
        for (const Ref<MonsterBase>& creature : MonsterBase::MonsterList) {
            if (!creature || creature->MonID != SiegePoint) continue;
            auto known = std::ranges::find_if(besiegers, [&](const Besieger& b) { return b.creature == creature; });
            if (known == besiegers.end()) known = besiegers.insert(besiegers.end(), {creature});
            if (known->dead) continue;
            if (creature->m_lastKiller) known->lastHurtBy = creature->m_lastKiller;
            known->dead = creature->isDead();
        }
        return false;
    }

    Ref<MonsterBase> nearestBesieger() const {
        Ref<MonsterBase> found;
        for (const Besieger& b : besiegers) {
            if (b.dead || !b.creature || b.creature->isDead()) continue;
            if (!found || distanceTo(b.creature) < distanceTo(found)) found = b.creature;
        }
        return found;
    }

    float distanceTo(const Ref<MonsterBase>& creature) const {
        return distanceOnGround(creature->object().position(), game.position());
    }

    /// Those that anyone has got a blow through to. One that wandered out of everybody's reach and was taken away
    /// took none.
    int struck() const {
        return static_cast<int>(std::ranges::count_if(besiegers, [](const Besieger& b) { return bool(b.lastHurtBy); }));
    }

    int living() const {
        return static_cast<int>(std::ranges::count_if(
            besiegers, [](const Besieger& b) { return !b.dead && b.creature && !b.creature->isDead(); }));
    }

    int felledByHim() const {
        return static_cast<int>(std::ranges::count_if(besiegers, [](const Besieger& b) {
            return b.dead && b.lastHurtBy && b.lastHurtBy->RoleType == EnumRoleType::player;
        }));
    }

    /// As a newcomer does where he has been sent, before he goes on.
    void lookRound() {
        constexpr float LookingRound = 10;
        for (float waited = 0; waited < LookingRound; waited += FrameSeconds) {
            runFrames();
            watch();
        }
    }

    /// Strikes at the nearest besieger, walking up to it first, until the siege is over.
    void fightAtTheGate() {
        constexpr float Reach = 1.2f, Ahead = 40, MostSeconds = 120;
        for (float waited = 0; task() == Siege && waited < MostSeconds;) {
            const Ref<MonsterBase> foe = nearestBesieger();
            if (!foe) {
                runSeconds(0.25f);
                waited += 0.25f;
                watch();
                continue;
            }
            const Vec3 toward = flat(foe->object().position() - game.position());
            if (distanceTo(foe) > Reach || angleBetween(toward, game.player().object().forward()) > Ahead) {
                game.steer(toward, 0.1f, [this] { watch(); });
                waited += 0.1f;
                continue;
            }
            tap("attackjoy");
            game.waitFor("the blow's end", [this] { return watch() || game.player().AnimState() == EPS_IDLE; });
            watch();
        }
    }

    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    std::vector<Besieger> besiegers;
};

// As a newcomer played it: the radio sends him to hold the gate, and the sentries outside it had killed three of the
// besiegers before he was through it; he saw none and struck none. They come up the road below the gate, beyond the
// sentries' reach, so that he meets them whole when he goes out, and he fights them there with the sentries beside him.
TEST_F(TheSiege, HeMeetsTheBesiegersOnTheRoadBelowTheGateBeforeTheSentriesDo) {
    game.walkTo(RadioHut);
    game.readGuide();
    ASSERT_EQ(task(), Siege);
    // He stops inside the shut gate and looks round before he opens it, and again once he is through.
    game.walkUntil({0, game.position().y, 4}, [this] { return watch(); });
    lookRound();
    game.walkUntil({0, game.position().y, -3}, [this] { return watch(); });
    lookRound();
    game.walkUntil({0, game.position().y, -18}, [this] {
        watch();
        const Ref<MonsterBase> foe = nearestBesieger();
        return foe && distanceTo(foe) < 4;
    });
    game.screenshot("siege_met");
    EXPECT_EQ(living(), 5);
    EXPECT_EQ(struck(), 0) << "of " << besiegers.size() << " besiegers had met the sentries before him";
    fightAtTheGate();
    EXPECT_EQ(task(), HoldOut);
    EXPECT_GE(felledByHim(), 1) << "of " << besiegers.size();
}

}  // namespace
}  // namespace test
