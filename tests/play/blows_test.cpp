#include "fight_test.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/creature.h"

namespace test::fight {
namespace {

constexpr int Bike = 1004;

struct Wound {
    int health;
    double at;
    std::string by;  ///< the name of the creature that dealt it
};

/// The wounds that the player takes in that many seconds, each with its moment. `everyFrame` plays on meanwhile.
std::vector<Wound> woundsWithin(const PlayerControl& player, float seconds, const std::function<void()>& everyFrame) {
    std::vector<Wound> wounds;
    GameData& data = GameData::inst();
    int health = data.playerData.hp;
    for (const double end = Time::preciseNow() + seconds; Time::preciseNow() < end && data.playerData.hp > 0;) {
        everyFrame();
        if (data.playerData.hp < health) {
            const Ref<RoleBase> by = player.m_lastKiller;
            wounds.push_back({health - data.playerData.hp, Time::preciseNow(), by ? by->object().name() : "nobody"});
        }
        health = data.playerData.hp;
    }
    return wounds;
}

/// Each wound costs the creature's blow, and none comes sooner than its row's pace after the one before.
void expectRowsBlows(const std::vector<Wound>& wounds, const MonsterBase& foe, int least, const std::string& where) {
    EXPECT_GE(std::ssize(wounds), least) << where;
    for (std::size_t i = 0; i < wounds.size(); ++i) {
        EXPECT_EQ(wounds[i].health, foe.getPower()) << where << " wound " << i << " by " << wounds[i].by;
        if (i == 0) continue;
        EXPECT_GE(wounds[i].at - wounds[i - 1].at, foe.mInfo->attackSpeed - 0.1) << where << " wound " << i;
    }
}

using Blows = FightTest;

// In the town, by its police station, the brute throws its rock at a player who stands in the open: each rock costs
// its row's blow once, impact and splash together, and they come at its row's pace.
TEST_F(Blows, TheBrutesRockByThePoliceStationHitsOnceAtItsRowsPace) {
    game.travelTo(Town);
    data.attrib.maxhp = data.playerData.hp = 1000;
    // The map's brute stands at (34, 3) and faces west, along the street.
    game.player().setPosAndRotate({28, 0.5f, 3}, {0, 90, 0});
    game.wait(1);
    const auto brutes = living([](const MonsterBase& c) { return c.mInfo->id == static_cast<int>(Brute); });
    ASSERT_EQ(brutes.size(), 1u);
    const Ref<MonsterBase> brute = brutes[0];
    for (const int hour : {9, 22}) {
        game.skipToHour(hour);
        // The night brings a spitter's poison too, and more come while he stands there: only the brute's blows are
        // measured.
        data.playerData.m_stateSleepy = 0;  // a sleepy player loses health of his own
        const auto sendTheOthersAway = [&] {
            for (Ref<MonsterBase> other : living([&](const MonsterBase& c) { return &c != &*brute; }))
                other->doDestroy();
        };
        sendTheOthersAway();
        // A rock may infect him, and the infection takes health of its own.
        const std::vector<Wound> wounds = woundsWithin(game.player(), 13, [&] {
            data.setStatus(StatusType::Infected, false);
            runFrames(1);
            sendTheOthersAway();
        });
        game.screenshot(format("blows_brute_{0}", hour));
        expectRowsBlows(wounds, *brute, 3, format("brute at {0}:00", hour));
    }
}

// A wolf that chases the player while he sits on the motorbike, and a walker while he holds the attack stick with a
// knife: their bites cost their rows' blows, at their rows' pace or slower (the knife's blows stagger the walker).
TEST_F(Blows, AWolfBitesARiderAndAWalkerAFighterAtTheirRowsPace) {
    data.attrib.maxhp = data.playerData.hp = 1000;
    game.use(Bike);
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    game.clearCreatures();
    const Ref<MonsterBase> wolf = meet(Wolf, 3);
    expectRowsBlows(woundsWithin(game.player(), 9, [&] { runFrames(1); }), *wolf, 1, "wolf at a rider");
    game.screenshot("blows_wolf_rider");
    wolf->doDestroy();
    game.tap("btn_motor_off");
    game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });

    goToOpenGround();
    data.playerData.hp = 1000;
    equip(Item{2012});
    const Ref<MonsterBase> walker = meet(Walker, 1);
    walker->SetMaxHP(100000);
    const Finger thumb("attackjoy");
    expectRowsBlows(woundsWithin(game.player(), 9, [&] { runFrames(1); }), *walker, 1, "walker at a fighter");
    game.screenshot("blows_walker_fighter");
}

constexpr int StationCabinet = 4004, SideDoor = 4110, Key = 9001, FindTheKey = 2040, Bandage = 1302;

/// A newcomer who goes round the brute by the way that the task names: he walks straight from one point to the next,
/// and fights whatever comes at him on the way, holding the attack stick until it is dead. When the wounds leave him
/// under 20 health he taps the bandage he keeps on the quick bar.
class RoundTheBrute : public FightTest {
protected:
    void walkFighting(const std::vector<Vec2>& points) {
        for (const Vec2& point : points) {
            const Vec3 goal{point.x, game.position().y, point.y};
            for (const double end = Time::preciseNow() + 40; distanceOnGround(game.position(), goal) > 0.5f;) {
                if (Time::preciseNow() > end) {
                    throw std::runtime_error(format("he does not get to ({0}, {1})", point.x, point.y));
                }
                if (const Ref<MonsterBase> foe = nearestHunter()) {
                    fight(foe);
                    continue;
                }
                game.steer(flat(goal - game.position()), 0.1f, [this] { watch(); });
            }
        }
    }

    void fight(Ref<MonsterBase> foe) {
        const Finger thumb("attackjoy");
        for (const double held = Time::preciseNow() + 6;
             Time::preciseNow() < held && !foe->isDead() && distanceTo(foe) < 4;) {
            runFrames(1);
            watch();
            bindIfBadlyHurt();
        }
    }

    /// Searches that box and takes all that it holds. A creature that sets off after him breaks the search off: he
    /// waits for it where he stands, fights it, and searches again.
    void searchFighting(int box) {
        constexpr float SearchAtMost = 6, Hunting = 12;
        for (int tries = 0; tries < 4 && !game.isOpen(UIPanelType::Pick); ++tries) {
            game.use(box);
            for (const double end = Time::preciseNow() + SearchAtMost;
                 Time::preciseNow() < end && !game.isOpen(UIPanelType::Pick);) {
                runFrames(1);
                watch();
            }
            for (const double end = Time::preciseNow() + 30;
                 !game.isOpen(UIPanelType::Pick) && Time::preciseNow() < end;) {
                const auto hunters = living([&](const MonsterBase& c) {
                    const auto* hunter = dynamic_cast<const Creature*>(&c);
                    return c.mInfo->id != static_cast<int>(Brute) && c.isAttacker() && hunter &&
                           hunter->target().get() == &game.player() &&
                           distanceOnGround(c.object().position(), game.position()) < Hunting;
                });
                if (hunters.empty()) break;
                if (const Ref<MonsterBase> foe = nearestHunter()) fight(foe);
                runFrames(1);
                watch();
            }
        }
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
    }

    /// Counts the brute's blows as they land.
    void watch() {
        const Ref<RoleBase> by = game.player().m_lastKiller;
        const auto* creature = by ? dynamic_cast<const MonsterBase*>(&*by) : nullptr;
        if (data.playerData.hp < health && creature && creature->mInfo->id == static_cast<int>(Brute)) ++bruteBlows;
        health = data.playerData.hp;
    }

    void bindIfBadlyHurt() {
        if (data.playerData.hp <= 0 || data.playerData.hp >= 20 || data.getItemCount(Item{Bandage}) == 0) return;
        game.tap("btn_quick0");
        health = data.playerData.hp;
    }

    int health = 0, bruteBlows = 0;

    Ref<MonsterBase> nearestHunter() const {
        for (Ref<MonsterBase> foe :
             living([](const MonsterBase& c) { return c.mInfo->id != static_cast<int>(Brute); })) {
            if (foe->isAttacker() && distanceTo(foe) < 2.5f) return foe;
        }
        return {};
    }
};

// The task says to go round the brute at the police station's door: from the lane north of the station, through the
// gap in its garden fence, to the side door at the back of its west wall. A newcomer with 60 health and an axe goes in
// that way, fights what he meets, takes the key from the cabinet and comes out the same way, and the brute, at the
// front door, never throws at him.
TEST_F(RoundTheBrute, ANewcomerWithSixtyHealthGoesInByTheSideDoorAndComesOutWithTheKey) {
    // What he meets does not hang on how long the opening words took to read. With two bandages he came out with the
    // key on 17 of the seeds 1 to 18, 16 to 60 health left; on the seed 7 a spitter and the brute's stones felled him
    // in the station.
    Random::seed(1);
    game.travelTo(Town);
    game.skipToHour(10);
    data.setTask(FindTheKey, 0);
    game.readGuide();
    game.tap("btn_task");
    game.waitForPanel(UIPanelType::Actor);
    game.waitFor("the task's words", [] { return !textOf("PanelActor/txt_taskdesc").empty(); });
    EXPECT_THAT(textOf("PanelActor/txt_taskdesc"),
                testing::HasSubstr("北边的巷子穿过篱笆缺口，派出所西墙靠里有扇侧门"));
    game.screenshot("side_door_task");
    game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    game.readGuide();
    equip(Axe);
    data.setQuickItem(0, game.give(Item{Bandage}, 2)->id);
    game.player().setPosAndRotate({4, game.position().y, 31}, {0, 90, 0});
    data.playerData.hp = health = 60;
    const std::vector<Vec2> toTheDoor{{27, 31}, {27.5f, 24}, {26.4f, 18}, {26.4f, 13.7f}}, inside{{29.5f, 13.7f}};
    walkFighting(toTheDoor);
    game.use(SideDoor);
    walkFighting(inside);
    game.screenshot("side_door_in");
    searchFighting(StationCabinet);
    game.readGuide();  // the radio's word that the key is found
    EXPECT_EQ(data.getItemCount(Key), 1);
    EXPECT_FALSE(data.getTask(FindTheKey));
    walkFighting({toTheDoor.rbegin(), toTheDoor.rend()});
    game.screenshot("side_door_out");
    EXPECT_EQ(data.getItemCount(Key), 1);
    EXPECT_GT(data.playerData.hp, 0);
    EXPECT_EQ(bruteBlows, 0);
}

}  // namespace
}  // namespace test::fight
