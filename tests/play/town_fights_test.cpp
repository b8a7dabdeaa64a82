#include <map>
#include <set>

#include "core/config/game_config.h"
#include "fight_test.h"
#include "ui/framework/ui_manager.h"

namespace test::fight {
namespace {

struct Crossing {
    const char* name;
    float x, z;
    int most;                ///< how many creatures may come at him there at once on the default difficulty
    float toX = 0, toZ = 0;  ///< he walks on from there to that point; else he stands
};

void PrintTo(const Crossing& crossing, std::ostream* out) { *out << crossing.name; }

class TownCrossing : public testing::TestWithParam<Crossing> {
protected:
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
};

// At noon of the third day a newcomer comes to a place of the town where newcomers fell, and stands there or walks on.
// What comes at him is what the spawn points within their reach of him hold on the default difficulty, each no more
// than its count, and all of it within seconds: those points fill at once as he comes, and their creatures see him
// from 7 or 8 m.
TEST_P(TownCrossing, WhatComesAtHimIsWhatThePointsByItHold) {
    constexpr float Reach = 2.5f, Watch = 30, Frame = 0.1f, PointsReach = 15;
    const auto [name, x, z, most, toX, toZ] = GetParam();
    const bool walks = toX != 0 || toZ != 0;
    game.skipToHour(12);
    data.playerData.gameTime += 3 * MinutesPerDay;
    game.teleport({x, 0.5f, z});
    const int level = data.getGameOption(GameOptionType::mon_num);
    std::map<int, std::set<const MonsterBase*>> cameFrom;
    std::map<const MonsterBase*, float> arrived;
    size_t atOnce = 0;
    for (float t = 0; t < Watch; t += Frame) {
        data.playerData.hp = game.player().hp = game.player().maxHp();
        const Vec3 ahead = flat(Vec3{toX, 0, toZ} - game.position());
        if (walks && glm::length(ahead) > 1) {
            game.steer(ahead, Frame);
        } else {
            game.wait(Frame);
        }
        const auto atHim = living([&](const MonsterBase& creature) {
            return creature.isAttacker() && distanceOnGround(creature.object().position(), game.position()) < Reach;
        });
        atOnce = std::max(atOnce, atHim.size());
        for (const auto& foe : atHim) {
            cameFrom[foe->MonID].insert(foe.get());
            arrived.try_emplace(foe.get(), t);
        }
    }
    std::string seen;
    int fromNear = 0;
    for (const auto& [point, foes] : cameFrom) {
        const MonGenInfo* row = GameConfig::getMonGenInfo(point);
        ASSERT_NE(row, nullptr) << "a creature of no spawn point, " << point;
        for (const MonsterBase* foe : foes) seen += format(" {0}/{1}@{2:F1}s", point, foe->defId(), arrived[foe]);
        EXPECT_LE(std::ssize(foes), row->countAt(level)) << "point " << point << " sent more than its count";
        if (distanceOnGround({row->x, 0, row->z}, game.position()) <= PointsReach) fromNear += std::ssize(foes);
    }
    game.screenshot(format("town_crossing_{0}", name));
    std::cerr << format("{0}: {1} at him, {2} at once, {3} of them from points within 15 m of where he stopped:{4}\n",
                        name, arrived.size(), atOnce, fromNear, seen);
    EXPECT_LE(static_cast<int>(atOnce), most) << seen;
}

// Where the newcomers fell: the north lane's crossing and a few steps east of it in front of the red house, where the
// task's way round the police station's brute begins; and the walks there, up the cross street to the lane and along
// it east, as the task's way goes, and along the main street east past the crossroads. On the task's way no more than
// three come at him at once: four there killed newcomers with the knife.
INSTANTIATE_TEST_SUITE_P(Played, TownCrossing,
                         testing::Values(Crossing{"north_lane_crossing", 0, 31, 3},
                                         Crossing{"north_lane_red_house", 6, 31, 3},
                                         Crossing{"up_the_cross_street", -1.5f, 12, 3, 0, 31},
                                         Crossing{"along_the_north_lane", 0, 31, 3, 27, 31},
                                         Crossing{"main_street_east", -10, 1, 5, 20, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// At night, in by the police station's side door with about half his health, a newcomer searches the green locker
// beside it and reads what it holds, the loot window over the whole screen, while a walker comes in behind him by the
// door that he left open. The window shuts before the walker's second bite, as its chase begins or at its first bite at
// the latest, and the fight is in sight again.
TEST(PoliceStation, TheLootWindowShutsBeforeASecondBiteAtNight) {
    constexpr int GreenLocker = 4023, SideDoor = 4110;
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
    game.skipToHour(22);
    data.playerData.gameTime += 4 * MinutesPerDay;
    game.teleport({26.4f, 0.5f, 13.7f});  // outside the side door, at the end of the task's way round
    game.clearCreatures();
    game.use(SideDoor);
    game.walkTo({29.5f, 0.5f, 13.7f});
    data.decHp(data.playerData.hp - 55, false);
    game.use(GreenLocker);
    game.waitForPanel(UIPanelType::Pick, 10);
    game.screenshot("police_station_locker");
    const Vec3 outside{23, 0.5f, 13.7f};
    Monster::create(Walker, outside, lookRotation(game.position() - outside));
    int wounds = 0, health = data.playerData.hp;
    float open = 0;
    for (; game.isOpen(UIPanelType::Pick) && open < 30 && !data.isDead(); open += 0.05f) {
        runFrames(1);
        if (data.playerData.hp < health) ++wounds;
        health = data.playerData.hp;
    }
    game.screenshot("police_station_locker_shut");
    std::cerr << format("the loot window shut after {0:F1} s, {1} bites, health 55 -> {2}\n", open, wounds,
                        data.playerData.hp);
    EXPECT_FALSE(game.isOpen(UIPanelType::Pick));
    EXPECT_LE(wounds, 1);
    EXPECT_FALSE(data.isDead());
}

}  // namespace
}  // namespace test::fight
