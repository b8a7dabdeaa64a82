#include <set>
#include <span>

#include "fight_test.h"
#include "world/creatures/creature.h"

namespace test::fight {
namespace {

constexpr Item Bandage = Item{1302}, Knife = Item{2012};
constexpr int MostOfAFight = 60;  ///< of his health: a fight that he comes through with about half of it left

/// What one walk from the clinic to the town's north gate cost him.
struct Trip {
    int wounds = 0, woundsTaken = 0, foes = 0, bandages = 0, lowest = 100;
    int costliest = 0;  ///< health that his dearest fight cost
    float seconds = 0;
    bool arrived = false;

    std::string str() const {
        return format("{0} s, {1} foes, {2} wounds for {3}, lowest health {4}, dearest fight {5}, {6} bandages, {7}",
                      seconds, foes, wounds, woundsTaken, lowest, costliest, bandages,
                      arrived ? "arrived" : "did not arrive");
    }
};

struct Morning {
    const char* name;
    int day;
    float looks = 0;  ///< after each 4 s of holding the attack he lets go and looks at the fight for that long
};

void PrintTo(const Morning& morning, std::ostream* out) { *out << morning.name; }

/// A newcomer in the town, with what a new game puts in his bag: he has taken the knife in hand and put the three
/// bandages in his first quick slot, as the training taught him.
class InTheTown : public testing::Test {
protected:
    void setOut(int day, int hour, Vec3 from) {
        game.skipToHour(hour);
        data.playerData.gameTime += day * MinutesPerDay;
        data.setEquipmentItem(data.getItemDataByDef(Knife)->id);
        data.playerData.hp = data.getMaxHP();
        data.setQuickItem(0, data.getItemDataByDef(Bandage)->id);
        game.teleport(from);
    }

    /// He walks that way. Whatever comes at him he fights as the guide says: he stops and holds the attack from the
    /// moment it shows until nothing is at him, and taps the bandage in his first quick slot when his health falls
    /// below 40. With `looks` he lets go after each 4 s of holding the attack and looks at the fight for that long;
    /// with `late` he first looks at what comes for that long, standing, and only then holds the attack.
    Trip walk(std::span<const Vec3> way, float looks = 0, float late = 0) {
        constexpr float Leg = 2.5f, Sight = 7, Longest = 300;
        constexpr int LowHealth = 40;
        Trip trip;
        std::set<const MonsterBase*> met;
        int health = data.playerData.hp;
        const auto count = [&] {
            if (data.playerData.hp < health) ++trip.wounds, trip.woundsTaken += health - data.playerData.hp;
            health = data.playerData.hp;
            trip.lowest = std::min(trip.lowest, health);
        };
        const auto comingAtHim = [&] {
            return living([&](const MonsterBase& creature) {
                const float d = distanceOnGround(creature.object().position(), game.position());
                const auto* hunter = dynamic_cast<const Creature*>(&creature);
                return creature.isAttacker() &&
                       (d < 3 || (d < Sight && hunter && hunter->target().get() == &game.player()));
            });
        };
        const double start = Time::preciseNow();
        for (const Vec3& point : way) {
            while (!data.isDead() && Time::preciseNow() - start < Longest) {
                if (const auto foes = comingAtHim(); !foes.empty()) {
                    for (const auto& foe : foes) met.insert(foe.get());
                    std::string who;
                    for (const auto& foe : foes)
                        who += format(" {0}@({1:F1},{2:F1})", foe->defId(), foe->object().position().x,
                                      foe->object().position().z);
                    const int before = data.playerData.hp;
                    const double began = Time::preciseNow();
                    constexpr float Hold = 4;
                    std::optional<Finger> thumb;
                    for (float held = 0; held < 30 && !data.isDead() && !comingAtHim().empty(); held += 0.1f) {
                        const bool holding =
                            held >= late && (looks <= 0 || std::fmod(held - late, Hold + looks) < Hold);
                        if (holding && !thumb) thumb.emplace("attackjoy");
                        if (!holding) thumb.reset();
                        game.wait(0.1f);
                        count();
                        if (data.playerData.hp < LowHealth && data.getItemCount(Bandage) > 0) {
                            game.tap("btn_quick0");
                            ++trip.bandages;
                            count();
                        }
                    }
                    trip.costliest = std::max(trip.costliest, before - data.playerData.hp);
                    std::cerr << format("fight at ({0:F1},{1:F1}):{2}, health {3} -> {4}, {5:F1} s\n",
                                        game.position().x, game.position().z, who, before, data.playerData.hp,
                                        Time::preciseNow() - began);
                    continue;
                }
                const Vec3 offset = flat(point - game.position());
                if (glm::length(offset) < 1) break;
                const Vec3 next = game.position() + offset * std::min(1.0f, Leg / glm::length(offset));
                try {
                    game.walkTo(next, 0.6f);
                } catch (const std::exception&) {
                    // That step ends in something that stands on the road: he goes round it to the point.
                    try {
                        game.walkTo(point, 0.6f);
                    } catch (const std::exception&) {
                        game.steer(offset, 0.3f);  // a creature in the way
                    }
                }
                count();
            }
        }
        trip.seconds = static_cast<float>(Time::preciseNow() - start);
        trip.foes = static_cast<int>(met.size());
        trip.arrived = !data.isDead() && distanceOnGround(game.position(), way.back()) < 2;
        return trip;
    }

    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
};

class RoadNorth : public InTheTown, public testing::WithParamInterface<Morning> {};

// A newcomer goes north on the morning of his first, second or third day in the town: along the main street to the
// crossroads and up the cross street to the gate, round the two road blocks, as the story sends him.
TEST_P(RoadNorth, TheFirstTripsNorthAreFightsThatHeWins) {
    // clang-format off
    const Vec3 way[] = {{-34, 0.5f, 3}, {-20, 0.5f, 1}, {-6, 0.5f, 1}, {-1.5f, 0.5f, 6}, {-1.5f, 0.5f, 18},
                        {-1.5f, 0.5f, 27}, {0, 0.5f, 34}, {0, 0.5f, 56}};
    // clang-format on
    const auto [name, day, looks] = GetParam();
    setOut(day, 8, {-34, 0.5f, 5});  // at the clinic's front door
    const Trip trip = walk(way, looks);
    game.screenshot(format("road_north_{0}", name));
    std::cerr << name << ": " << trip.str() << "\n";
    EXPECT_TRUE(trip.arrived) << trip.str();
    EXPECT_LT(trip.bandages, 3) << trip.str();
}

INSTANTIATE_TEST_SUITE_P(Played, RoadNorth,
                         testing::Values(Morning{"day0", 0}, Morning{"day1", 1}, Morning{"day2", 2},
                                         Morning{"day1_looking", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Arrival {
    const char* name;
    Item weapon;
    int day, hour;
    float looks = 0;  ///< after each 4 s of holding the attack he lets go and looks at the fight for that long
    float late = 0;   ///< he first looks at what comes for that long
};

void PrintTo(const Arrival& arrival, std::ostream* out) { *out << arrival.name; }

class FromTheOutpost : public InTheTown, public testing::WithParamInterface<Arrival> {};

// A newcomer comes down from the outpost by day on the task's road: in by the town's north gate, down the cross street
// to the north lane and along it east past the red house, where the task's way round the police station's brute
// begins. Newcomers who came with the knife fell at that corner in under 25 s, four at them at once. With the machete
// that the task has him make at the outpost he comes through it for about half his health, however he fights; with the
// knife, held from the first, for less, and as the newcomers fought it may cost him his bandages: those are measured.
TEST_P(FromTheOutpost, TheFirstCornerOfTheTown) {
    const Vec3 way[] = {{0, 0.5f, 44}, {0, 0.5f, 34}, {0, 0.5f, 31}, {6, 0.5f, 31}, {12, 0.5f, 31}, {18, 0.5f, 31}};
    const auto [name, weapon, day, hour, looks, late] = GetParam();
    setOut(day, hour, {0, 0.5f, 53});  // where the road from the outpost comes in
    if (weapon != Knife) data.setEquipmentItem(game.give(weapon)->id);
    const Trip trip = walk(way, looks, late);
    game.screenshot(format("from_the_outpost_{0}", name));
    std::cerr << name << ": " << trip.str() << "\n";
    EXPECT_TRUE(trip.arrived) << trip.str();
    if (weapon == Machete) {
        EXPECT_LE(trip.woundsTaken, MostOfAFight) << trip.str();
        EXPECT_EQ(trip.bandages, 0) << trip.str();
    }
}

// As the newcomers fought: 4 s at a time, looking at the fight for 9 s between, from 5 s after it shows.
INSTANTIATE_TEST_SUITE_P(Played, FromTheOutpost,
                         testing::Values(Arrival{"knife_day2", Knife, 2, 10}, Arrival{"knife_day3", Knife, 3, 13},
                                         Arrival{"machete_day2", Machete, 2, 10},
                                         Arrival{"machete_day3", Machete, 3, 13},
                                         Arrival{"knife_day2_as_played", Knife, 2, 10, 9, 5},
                                         Arrival{"knife_day3_as_played", Knife, 3, 13, 9, 5},
                                         Arrival{"machete_day2_as_played", Machete, 2, 10, 9, 5},
                                         Arrival{"machete_day3_as_played", Machete, 3, 13, 9, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
