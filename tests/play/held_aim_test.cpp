#include "fight_test.h"

namespace test::fight {
namespace {

constexpr Kind ScrapHeap = Kind{503};
constexpr Item Crowbar = Item{2015};
constexpr int Outpost = 5;
constexpr int Health = 110;

/// What a held attack did while he killed one infected and a second came up at his back.
struct HeldFight {
    float firstDown = -1, secondInReach = -1, secondBites = -1, ringOnHeap = 0, end = 0;
    int bites = 0, wounds = 0, heapLost = 0;
    bool firstDead = false, secondDead = false;

    std::string report() const {
        return format(
            "first down at {0} s; second in reach at {1} s, bites first at {2} s, {3} times for {4}, down "
            "at {5} s; the ring {6} s on the heap, which lost {7} since the first was down",
            firstDown, secondInReach, secondBites, bites, wounds, end, ringOnHeap, heapLost);
    }
};

/// Holds the attack, at a software-drawn window's pace, until the second infected is down.
HeldFight holdAgainst(Playtest& game, const Ref<MonsterBase>& heap, const Ref<MonsterBase>& first,
                      const Ref<MonsterBase>& second) {
    constexpr float Frame = 0.05f, Longest = 20;
    GameData& data = GameData::inst();
    const PlayerControl& player = game.player();
    HeldFight fight;
    int heapAtFirstDown = heap->hp;
    const Finger thumb("attackjoy");
    for (; fight.end < Longest && !second->isDead() && !data.isDead(); fight.end += Frame) {
        const int before = data.playerData.hp;
        engine::runFrame(Frame);
        const float t = fight.end;
        if (fight.firstDown < 0 && first->isDead()) fight.firstDown = t, heapAtFirstDown = heap->hp;
        const float gap = distanceOnGround(second->object().position(), game.position()) - second->BodyRadius();
        if (fight.secondInReach < 0 && gap <= player.attackDistance) fight.secondInReach = t;
        if (data.playerData.hp < before) {
            ++fight.bites, fight.wounds += before - data.playerData.hp;
            if (fight.secondBites < 0) fight.secondBites = t;
        }
        if (fight.firstDown >= 0 && player.getTarget().get() == heap.get()) fight.ringOnHeap += Frame;
    }
    fight.heapLost = heapAtFirstDown - heap->hp;
    fight.firstDead = first->isDead();
    fight.secondDead = second->isDead();
    return fight;
}

/// One infected at his face and one six metres behind him, walking up; a scrap heap in reach at his side.
void expectHisSwingsStayOnTheInfected(Playtest& game, const Ref<MonsterBase>& heap, const std::string& picture) {
    const Vec3 ahead = game.player().object().forward(), aside = game.player().object().right();
    const Ref<MonsterBase> first = Monster::create(Walker, game.position() + ahead * 1.5f, lookRotation(-ahead));
    first->setPower(0);  // so that each wound is the second's
    const Ref<MonsterBase> second =
        Monster::create(Walker, game.position() - ahead * 6.0f + aside, lookRotation(ahead));
    GameData::inst().playerData.hp = Health;
    game.wait(0.1f);

    const HeldFight fight = holdAgainst(game, heap, first, second);
    game.screenshot(picture);
    ASSERT_TRUE(fight.firstDead) << fight.report();
    EXPECT_TRUE(fight.secondDead) << fight.report();
    // Before, the ring went to the heap once the first was down, and his swings with it, while the second came on.
    EXPECT_EQ(fight.ringOnHeap, 0) << fight.report();
    EXPECT_EQ(fight.heapLost, 0) << fight.report();
    // It steps into his reach before it can bite, and he is facing it by then; one that comes while he still strikes
    // at the first has a bite more before he turns to it, as the first's fall comes sooner or later with his blows.
    const bool cameWhileHeFought = fight.secondInReach >= 0 && fight.secondInReach < fight.firstDown;
    EXPECT_LE(fight.bites, cameWhileHeFought ? 2 : 1) << fight.report();

    // With nothing left that hunts him, the heap is his to break.
    const int heapHealth = heap->hp;
    {
        const Finger thumb("attackjoy");
        game.wait(3);
    }
    EXPECT_LT(heap->hp, heapHealth) << "the ring is on " << (game.player().getTarget() ? "something" : "nothing");
}

// He holds the attack at an infected that has come up to him while a second one walks up at his back. Once the first
// is down, his held swings turn to the second as it comes, not to the scrap heap in reach beside him: by the wrecked
// motorbikes on the outpost's road a newcomer's swings went four seconds into the bikes, the ring on them, while the
// second walked up and bit him down.
TEST_F(FightTest, AHeldAttackKeepsOffAScrapHeapWhileAnInfectedComesAtHim) {
    goToOpenGround();
    equip(Crowbar);
    const Vec3 ahead = game.player().object().forward(), aside = game.player().object().right();
    const Ref<MonsterBase> heap = Monster::create(ScrapHeap, game.position() + (ahead + aside) * 0.9f, {});
    expectHisSwingsStayOnTheInfected(game, heap, "held_aim_open_ground");
}

// The same, among the wrecked motorbikes east of the outpost's junction, where infected come every morning.
TEST(HeldAim, ByTheWreckedMotorbikesOnTheOutpostsRoad) {
    Playtest game = Playtest::newGame({.map = Woods});
    GameData& data = GameData::inst();
    data.lockAllItem(false);
    game.skipToHour(9);
    const MapObjInfo* gate = GameConfig::getGateMapObjInfo(Woods, Outpost);
    ASSERT_TRUE(gate);
    game.teleportTo(gate->id);
    game.passGate(Outpost);
    // Where the bikes lie and what comes at him there does not hang on what the maps made before, which changed when
    // the plants of a point came to be made farther off.
    Random::seed(4);
    data.setEquipmentItem(game.give(Crowbar)->id);
    // The bikes stand about this point; he comes to them from the junction.
    game.walkTo(Vec3{24, 0.5f, -22}, 1);
    const std::vector<Ref<MonsterBase>> heaps =
        living([](const MonsterBase& creature) { return creature.defId() == ScrapHeap; });
    ASSERT_FALSE(heaps.empty());
    const Ref<MonsterBase> heap = *std::ranges::min_element(heaps, {}, [&](const Ref<MonsterBase>& h) {
        return distanceOnGround(h->object().position(), game.position());
    });
    const Vec3 toHeap = flat(game.position() - heap->object().position());
    game.walkTo(heap->object().position() + glm::normalize(toHeap) * (heap->BodyRadius() + 0.8f), 0.2f);
    for (const Ref<MonsterBase>& hunter : living([](const MonsterBase& creature) { return creature.isAttacker(); }))
        hunter->kill();
    // He turns along the road, the heap at his side, as a man does who sees an infected coming.
    const Vec3 fromHeap = flat(game.position() - heap->object().position());
    game.player().setPosAndRotate(game.position(), {0, glm::degrees(std::atan2(fromHeap.z, -fromHeap.x)), 0});
    game.wait(0.5f);
    ASSERT_LE(distanceOnGround(heap->object().position(), game.position()) - heap->BodyRadius(),
              game.player().attackDistance);
    expectHisSwingsStayOnTheInfected(game, heap, "held_aim_outpost_bikes");
}

}  // namespace
}  // namespace test::fight
