#include <gmock/gmock.h>

#include <string>

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "fight_test.h"
#include "world/view/camera_control_roll.h"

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

namespace test::fight {
namespace {

constexpr Item Rifle = Item{2022}, RifleRound = Item{3002};

/// Holds the attack stick, dragged that far on the screen or not at all, and notes what his ring went to.
struct Held {
    bool ringInTheHouse = false;
    int rounds = 0;
};

Held holdTheRifle(Playtest& game, const Ref<MonsterBase>& inTheHouse, Vec2 drag, float seconds) {
    GameData& data = GameData::inst();
    const int before = data.weaponInHand()->np0;
    Held held;
    {
        Finger thumb("attackjoy");
        if (drag != Vec2{}) thumb.moveBy(drag);
        for (float t = 0; t < seconds; t += 0.05f) {
            engine::runFrame(0.05f);
            held.ringInTheHouse = held.ringInTheHouse || game.player().getTarget().get() == inTheHouse.get();
        }
    }
    game.wait(0.5f);
    held.rounds = before - data.weaponInHand()->np0;
    return held;
}

// On the town's south lane, between the brick house and the red one, with the camera as it comes, two infected came
// up the street from the lower right of the screen. He dragged the attack stick down and to the right, at them: the
// ring went up and to the right, onto the red house's roof, where an infected stood inside, and once he let the stick
// be his rounds went that way, into the walls. Turned from the house, the line from his barrel to it had seemed to
// start past it, as for one against the barrel, and nothing stood in that line.
TEST(RifleAim, TakesNoInfectedInAHouseAtHisBackForItsTarget) {
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
    data.lockAllItem(false);
    game.skipToHour(6);
    data.setEquipmentItem(game.give(Rifle)->id);
    game.give(RifleRound, 60);
    game.wait(1);
    data.weaponInHand()->np0 = 10;
    const Vec3 lane{22, 0.5f, -26.5f}, redHouse{28, 0.5f, -22.5f};
    game.teleport(lane);
    game.wait(1);
    game.clearCreatures();
    // Screen right, as the camera comes: where he faced when the two came up the street.
    const Vec3 right = flat(CameraControlRoll::inst()->object().right());
    game.player().setPosAndRotate(lane, {0, glm::degrees(std::atan2(right.x, right.z)), 0});
    const Ref<MonsterBase> inTheHouse = Monster::create(Walker, redHouse, {});
    inTheHouse->moveSpeed = 0;
    // Screen down and to the right, six metres off, on the street.
    const Vec3 downRight = glm::normalize(right - flat(CameraControlRoll::inst()->object().forward()));
    std::vector<Ref<MonsterBase>> street;
    for (float along : {6.0f, 7.0f}) {
        street.push_back(Monster::create(Walker, lane + downRight * along + right * (along - 6.5f), {}));
        street.back()->moveSpeed = 0;
    }
    game.wait(0.5f);
    const int houseHealth = inTheHouse->hp, streetHealth = street[0]->hp + street[1]->hp;

    const Held dragged = holdTheRifle(game, inTheHouse, {60, -60}, 1.5f);
    game.screenshot("rifle_dragged_at_the_street");
    EXPECT_FALSE(dragged.ringInTheHouse) << "dragged at the street, the ring went to the house";
    EXPECT_GT(dragged.rounds, 0);
    EXPECT_LT(street[0]->hp + street[1]->hp, streetHealth) << "his rounds went where he dragged";

    // With the street clear, his back to the house, he holds the stick again.
    for (const Ref<MonsterBase>& walker : street) {
        if (walker && !walker->isDead()) walker->kill();
    }
    game.player().setPosAndRotate(lane, {0, glm::degrees(std::atan2(downRight.x, downRight.z)), 0});
    game.wait(0.5f);
    const Held plain = holdTheRifle(game, inTheHouse, {}, 1.5f);
    game.screenshot("rifle_back_to_the_house");
    EXPECT_FALSE(plain.ringInTheHouse) << "the ring went to the house at his back";
    EXPECT_EQ(inTheHouse->hp, houseHealth);
    EXPECT_GT(glm::dot(game.player().object().forward(), downRight), 0.9f) << "he turned round to the house";
}

}  // namespace
}  // namespace test::fight

namespace test::fight {
namespace {

/// How far along the camera's view on the ground a body lies: 1 when its length runs straight away from the camera,
/// 0 when it lies across the screen.
float alongTheView(const MonsterBase& body) {
    const Vec3 view = glm::normalize(flat(Camera::main()->object().forward()));
    return std::abs(glm::dot(glm::normalize(flat(body.object().forward())), view));
}

// On the town's main road, in the far view, he shot an infected that came at him: it fell on its back away from the
// camera, its face up and its arms flung out, its feet toward the camera. From the camera's height such a body is drawn
// taller than one that stands, its face and arms to the front: he took it for one that stood there alive, a badge over
// it, and spent a round on it. What falls lies across the view where it has room to, and reads as fallen.
TEST(FallenBody, AnInfectedShotAsItComesLiesAcrossTheView) {
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
    data.lockAllItem(false);
    data.attrib.maxhp = data.playerData.hp = 1000;
    game.skipToHour(6);
    data.setEquipmentItem(game.give(Rifle)->id);
    game.give(RifleRound, 200);
    game.chooseView(true);
    game.teleport({10, 0.5f, -2});
    game.wait(1);
    game.clearCreatures();
    const Vec3 viewForward = glm::normalize(flat(Camera::main()->object().forward())),
               viewRight = glm::cross(Up, viewForward);
    const struct {
        const char* from;
        Vec3 way;
    } cases[] = {{"the top of the screen", viewForward},
                 {"the bottom of the screen", -viewForward},
                 {"the right", viewRight},
                 {"the upper left", glm::normalize(viewForward - viewRight)}};
    for (int index = 0; index < std::ssize(cases); ++index) {
        const auto& [from, way] = cases[index];
        data.weaponInHand()->np0 = 10;
        const Ref<MonsterBase> infected = Monster::create(Walker, game.position() + way * 4.0f, lookRotation(-way));
        infected->disturb(Ref<RoleBase>(&game.player()));
        for (int hold = 0; hold < 6 && !infected->isDead(); ++hold) {
            {
                const Finger thumb("attackjoy");
                game.wait(0.6f);
            }
            game.wait(0.5f);
        }
        game.wait(2);
        game.screenshot(format("fallen_from_{0}", index));
        ASSERT_TRUE(infected->isDead()) << from;
        EXPECT_LT(alongTheView(*infected), 0.75f) << "one from " << from << " lies along the view";
        game.clearCreatures();
        game.wait(0.5f);
    }
}

}  // namespace
}  // namespace test::fight
