#include <gmock/gmock.h>

#include <string>

#include "core/config/game_config.h"
#include "fight_test.h"

namespace test::fight {
namespace {

constexpr Item Knife = Item{2012};

/// What the words "beyond his reach" did while he held the attack with the knife at a creature that came for him.
struct Told {
    bool saidWhileItCame = false, onShowAsABlowLanded = false, saidWhileItStoodOff = false;
    float gapWhenSaid = -1;
};

Told holdAt(Playtest& game, const Ref<MonsterBase>& creature) {
    const std::string beyond = format(GameConfig::getStr("s_outofreach"), creature->m_rolename);
    Told told;
    const Finger thumb("attackjoy");
    for (float t = 0; t < 8 && !creature->isDead(); t += 0.02f) {
        const int health = creature->hp;
        const float before = distanceOnGround(creature->object().position(), game.position());
        engine::runFrame(0.02f);
        const float distance = distanceOnGround(creature->object().position(), game.position());
        if (!game.shows(beyond)) continue;
        if (told.gapWhenSaid < 0) told.gapWhenSaid = distance - creature->BodyRadius();
        (distance < before - 0.005f ? told.saidWhileItCame : told.saidWhileItStoodOff) = true;
        told.onShowAsABlowLanded = told.onShowAsABlowLanded || creature->hp < health;
    }
    return told;
}

// With the knife he held the attack at an infected that came for him from a few steps off: his first swings fell
// short, and the words said it was beyond his reach, to walk nearer, as it walked up to him; they stayed on show while
// it stood against him and his blows landed on it. A creature that comes on needs no walking to; one that stands off
// and spits, as a spitter does, is beyond his reach until he goes to it.
TEST_F(FightTest, TheKnifeSaysACreatureIsBeyondItsReachOnlyWhileItStandsOff) {
    const struct {
        Kind kind;
        float distance;
        bool standsOff;
    } cases[] = {{Walker, 4, false}, {Runner, 5, false}, {Spitter, 4, true}};
    for (auto [kind, distance, standsOff] : cases) {
        goToOpenGround();
        equip(Knife);
        data.playerData.hp = 100;
        const Ref<MonsterBase> creature = meet(kind, distance);
        creature->disturb(Ref<RoleBase>(&game.player()));
        game.wait(0.5f);
        const Told told = holdAt(game, creature);
        game.screenshot(format("knife_reach_{0}", static_cast<int>(kind)));
        EXPECT_FALSE(told.saidWhileItCame) << kind << ": said at a gap of " << told.gapWhenSaid;
        EXPECT_FALSE(told.onShowAsABlowLanded) << kind;
        EXPECT_EQ(told.saidWhileItStoodOff, standsOff) << kind;
        data.playerData.hp = 100;
    }
}

}  // namespace
}  // namespace test::fight
