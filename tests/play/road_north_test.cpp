#include <set>

#include "fight_test.h"
#include "world/creatures/creature.h"

namespace test::fight {
namespace {

constexpr Item Bandage = Item{1302}, Knife = Item{2012};

/// What one walk from the clinic to the town's north gate cost him.
struct Trip {
    int wounds = 0, woundsTaken = 0, foes = 0, bandages = 0, lowest = 100;
    float seconds = 0;
    bool arrived = false;

    std::string str() const {
        return format("{0} s, {1} foes, {2} wounds for {3}, lowest health {4}, {5} bandages, {6}", seconds, foes,
                      wounds, woundsTaken, lowest, bandages, arrived ? "arrived" : "did not arrive");
    }
};

struct Morning {
    const char* name;
    int day;
    float looks = 0;  ///< after each 4 s of holding the attack he lets go and looks at the fight for that long
};

void PrintTo(const Morning& morning, std::ostream* out) { *out << morning.name; }

class RoadNorth : public testing::TestWithParam<Morning> {
protected:
    /// He walks the way that the story sends him, along the main street to the crossroads and up the cross street to
    /// the gate, round the two road blocks. Whatever comes at him he fights as the guide says: he stops and holds the
    /// attack from the moment it shows until nothing is at him, and taps the bandage in his first quick slot when his
    /// health falls below 40.
    Trip walk(float looks) {
        // clang-format off
        const Vec3 way[] = {{-34, 0.5f, 3}, {-20, 0.5f, 1}, {-6, 0.5f, 1}, {-1.5f, 0.5f, 6}, {-1.5f, 0.5f, 18},
                            {-1.5f, 0.5f, 27}, {0, 0.5f, 34}, {0, 0.5f, 56}};
        // clang-format on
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
                        const bool holding = looks <= 0 || std::fmod(held, Hold + looks) < Hold;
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
        trip.arrived = !data.isDead() && distanceOnGround(game.position(), way[std::size(way) - 1]) < 2;
        return trip;
    }

    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
};

// A newcomer goes north on the morning of his first, second or third day in the town, with what a new game puts in his
// bag: he has taken the knife in hand and put the three bandages in his first quick slot, as the training taught him.
TEST_P(RoadNorth, TheFirstTripsNorthAreFightsThatHeWins) {
    const auto [name, day, looks] = GetParam();
    game.skipToHour(8);
    data.playerData.gameTime += day * MinutesPerDay;
    data.setEquipmentItem(data.getItemDataByDef(Knife)->id);
    data.playerData.hp = data.getMaxHP();
    data.setQuickItem(0, data.getItemDataByDef(Bandage)->id);
    game.teleport({-34, 0.5f, 5});  // at the clinic's front door
    const Trip trip = walk(looks);
    game.screenshot(format("road_north_{0}", name));
    std::cerr << name << ": " << trip.str() << "\n";
    EXPECT_TRUE(trip.arrived) << trip.str();
    EXPECT_LT(trip.bandages, 3) << trip.str();
}

INSTANTIATE_TEST_SUITE_P(Played, RoadNorth,
                         testing::Values(Morning{"day0", 0}, Morning{"day1", 1}, Morning{"day2", 2},
                                         Morning{"day1_looking", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
