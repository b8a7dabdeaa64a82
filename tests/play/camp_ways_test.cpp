#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/creatures/monster_manage.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Girl = 6, CampFire = 1001, Birches = 151;

Vec3 whereIs(Playtest& game, int objid) {
    const MapObjInfo& row = *GameConfig::getMapObjInfo(objid);
    return {row.x, game.position().y, row.z};
}

/// The birches beside the start, drawn again as a new day may draw them.
void growBirchesAgain(Playtest& game, int draw) {
    game.clearCreatures();
    Random::seed(draw);
    MonsterGenerate point(*GameConfig::getMonGenInfo(Birches));
    point.fill();
    game.wait(0.2f);
}

// The camp's signpost stood between the girl and the fire, among the birches. A newcomer who stood beside her and held
// the stick toward the fire came a metre and stood held against the signpost's boards for 2.5 s, his figure drawn into
// it, until he pushed round it at a slant; turned end on to that way, the boards still held him where a birch had grown
// a little less than his width from them. From around her, toward the fire, by the keys or the stick, he walks on past
// the birches, however they have grown.
TEST(CampWays, FromBesideTheGirlHeWalksOnToTheFire) {
    constexpr float Walk = 2.5f, GoesOn = 3;
    constexpr int Draws = 8;
    Playtest game = Playtest::newGame({.map = 1});
    const NpcInfo& girl = *GameConfig::getNpcInfo(Girl);
    const Vec3 fire = whereIs(game, CampFire), her(girl.x, game.position().y, girl.z);
    std::vector<std::string> held;
    for (int draw = 0; draw < Draws; ++draw) {
        growBirchesAgain(game, draw);
        for (const Vec2& beside : {Vec2(0.8f, 0.4f), Vec2(0.7f, -0.2f), Vec2(0.3f, 0.8f)}) {
            const Vec3 from = her + Vec3(beside.x, 0, beside.y), way = normalized(flat(fire - from));
            for (const bool byKeys : {true, false}) {
                game.teleport(from);
                game.wait(0.3f);
                walkToward(game, way, Walk, byKeys);
                if (const float moved = distanceOnGround(game.position(), from); moved < GoesOn)
                    held.push_back(format(
                        "draw {0}, from ({1:0.00}, {2:0.00}) by the {3}: held at ({4:0.00}, "
                        "{5:0.00}) after {6:0.00} m",
                        draw, from.x, from.z, byKeys ? "keys" : "stick", game.position().x, game.position().z, moved));
            }
        }
    }
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

}  // namespace
}  // namespace test
