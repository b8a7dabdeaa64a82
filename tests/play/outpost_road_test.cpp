#include <map>

#include "fight_test.h"
#include "support/app/drawn_edge.h"
#include "world/creatures/creature.h"

namespace test::fight {
namespace {

constexpr Item Knife = Item{2012};
constexpr int Outpost = 5;

/// What he saw of one hunter that came on the map while he walked.
struct Sighting {
    double came = -1, shown = -1, bit = -1;
    float cameAt = 0, shownAt = 0;  ///< how far from him it was when it came and when the screen first showed it
    bool cameInView = false;
};

struct Walk {
    const char* name;
    float looks = 0;  ///< he walks on into what shows, and looks at it for that long before he holds the attack
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class OutpostRoad : public testing::TestWithParam<Walk> {
protected:
    /// Watches every hunter of the map for a step of play.
    void watch() {
        const double now = Time::preciseNow();
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->isDead() || !creature->isAttacker()) continue;
            const Vec3 at = creature->object().position();
            const float d = distanceOnGround(at, game.position());
            auto [seen, fresh] = sightings.try_emplace(creature.get());
            Sighting& s = seen->second;
            if (fresh) s = {.came = now, .cameAt = d, .cameInView = showsFigureAt(at)};
            if (s.shown < 0 && showsFigureAt(at)) {
                s.shown = now, s.shownAt = d;
                game.screenshot(format("outpost_road_{0}_shown{1}", GetParam().name, ++shown));
            }
            ids[creature.get()] = format("{0} of point {1}", creature->defId(), creature->MonID);
        }
        if (data.playerData.hp < health) {
            // The one that bit is the nearest that strikes.
            const MonsterBase* biter = nullptr;
            float nearest = 3;
            for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
                const auto* hunter = dynamic_cast<const Creature*>(creature.get());
                const float d = distanceOnGround(creature->object().position(), game.position());
                if (hunter && !creature->isDead() && hunter->state == EnumMonState::EMS_ATTACK && d < nearest)
                    biter = creature.get(), nearest = d;
            }
            if (biter && sightings[biter].bit < 0) sightings[biter].bit = now;
            ++bites;
        }
        health = data.playerData.hp;
    }

    /// The hunters that are at him or, shown on the screen, see him.
    bool comingAtHim() {
        return !living([&](const MonsterBase& creature) {
                    const auto* hunter = dynamic_cast<const Creature*>(&creature);
                    const float d = distanceOnGround(creature.object().position(), game.position());
                    return creature.isAttacker() && showsFigureAt(creature.object().position()) &&
                           (d < 3 || (hunter && hunter->target().get() == &game.player()));
                }).empty();
    }

    std::string report() {
        std::string out;
        for (const auto& [creature, s] : sightings) {
            out += format("  {0}: came {1:F1} m away{2}, shown at {3:F1} m {4:F1} s later, first bite {5:F1} s after\n",
                          ids[creature], s.cameAt, s.cameInView ? " in view" : "", s.shownAt,
                          s.shown < 0 ? -1.0 : s.shown - s.came, s.bit < 0 || s.shown < 0 ? -1.0 : s.bit - s.shown);
        }
        return out;
    }

    Playtest game = Playtest::newGame({.map = Woods});
    GameData& data = GameData::inst();
    std::map<const MonsterBase*, Sighting> sightings;
    std::map<const MonsterBase*, std::string> ids;
    int health = 0, bites = 0, shown = 0;
};

// As a newcomer met them on the afternoon of his second day: he comes from the woods and takes the dirt road up to the
// outpost's gate, with the knife in hand. Whatever the road holds comes out of his sight and is shown by the screen
// before it bites him. Who stops and holds the attack from the moment it shows is hardly bitten; who walks on into it
// and looks at it before he holds the attack pays for each second that he looks, as a newcomer paid two thirds of his
// health.
TEST_P(OutpostRoad, WhatWaitsOnTheRoadIsSeenBeforeItBites) {
    const float looks = GetParam().looks;
    game.skipToHour(15);
    data.playerData.gameTime += MinutesPerDay;
    data.setEquipmentItem(data.getItemDataByDef(Knife)->id);
    const MapObjInfo* gate = GameConfig::getGateMapObjInfo(Woods, Outpost);
    ASSERT_TRUE(gate);
    game.teleportTo(gate->id);
    game.passGate(Outpost);
    data.playerData.hp = data.getMaxHP();
    health = data.playerData.hp;
    std::cerr << format("arrived at ({0:F1}, {1:F1})\n", game.position().x, game.position().z);
    // clang-format off
    const Vec3 way[] = {{-30, 0.5f, -52}, {-22, 0.5f, -42}, {-8, 0.5f, -36}, {0, 0.5f, -24}, {0, 0.5f, -4}};
    // clang-format on
    const double start = Time::preciseNow();
    int fights = 0;
    for (const Vec3& point : way) {
        while (!data.isDead() && Time::preciseNow() - start < 200) {
            watch();
            const bool atHim = looks > 0
                                   ? !living([&](const MonsterBase& creature) {
                                          return creature.isAttacker() &&
                                                 distanceOnGround(creature.object().position(), game.position()) < 1.5f;
                                      }).empty()
                                   : comingAtHim();
            if (atHim) {
                const int before = data.playerData.hp;
                game.screenshot(format("outpost_road_{0}_fight{1}", GetParam().name, ++fights));
                for (float looked = 0; looked < looks; looked += 0.1f) {
                    game.wait(0.1f);
                    watch();
                }
                const Finger thumb("attackjoy");
                for (float held = 0; held < 30 && comingAtHim(); held += 0.1f) {
                    game.wait(0.1f);
                    watch();
                }
                std::cerr << format("fight at ({0:F1},{1:F1}): health {2} -> {3}\n", game.position().x,
                                    game.position().z, before, data.playerData.hp);
                continue;
            }
            const Vec3 offset = flat(point - game.position());
            if (glm::length(offset) < 1.5f) break;
            game.steer(offset, 0.1f);
        }
    }
    std::cerr << format("at ({0:F1},{1:F1}) after {2:F0} s, health {3}, {4} bites\n", game.position().x,
                        game.position().z, Time::preciseNow() - start, data.playerData.hp, bites)
              << report();
    EXPECT_LT(distanceOnGround(game.position(), way[std::size(way) - 1]), 2) << "he did not come to the gate";
    for (const auto& [creature, s] : sightings) {
        // Its spawn point fills 15 m from him, beyond what the screen shows.
        EXPECT_FALSE(s.cameInView) << ids[creature] << " came in sight of him\n" << report();
        if (s.bit >= 0) {
            EXPECT_TRUE(s.shown >= 0 && s.bit - s.shown >= 1.0) << ids[creature] << " bit before it was seen\n"
                                                                << report();
        }
    }
    // Two walkers bite once every 2 s each: looking at them for 6 s costs him 6 bites at most, and one as he begins;
    // who holds the attack from the first is bitten at most once by each while he deals with the other.
    EXPECT_LE(bites, looks > 0 ? 7 : 2) << report();
}

INSTANTIATE_TEST_SUITE_P(Played, OutpostRoad, testing::Values(Walk{"stopping"}, Walk{"walking_on", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
