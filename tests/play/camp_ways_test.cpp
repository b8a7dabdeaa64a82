#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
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

/// One to a line, for a failure's message.
std::string eachOnALine(const std::vector<std::string>& found) {
    std::string lines;
    for (const std::string& one : found) lines += "\n" + one;
    return lines;
}

/// The fires with seats beside them, of the camp, the old farm and the woods.
constexpr int SeatedFires[] = {1001, 2003, 3001, 3040};

/// Takes him to the map of a fire's row, a few steps north of it, with nothing about that could hurt him.
const MapObjInfo& nearFire(Playtest& game, int id) {
    const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
    if (row.mapsrc != GameData::inst().playerData.map) game.travelTo(row.mapsrc);
    game.clearCreatures();
    game.teleport({row.x, game.position().y, row.z + 5});
    game.wait(1);
    return row;
}

/// The solid bodies of the seats by that fire: the logs, and what closes the slot between each end and the ring.
std::vector<Ref<Collider>> seatBodies(const MapObjInfo& fire) {
    std::vector<Ref<Collider>> bodies;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        if (!collider->isLive() || collider->isTrigger()) continue;
        const Object& body = collider->object();
        const Ref<Object> owner = body.parent();
        if (!body.name().starts_with("seat") && !(owner && owner->name().starts_with("seat"))) continue;
        if (glm::length(flat(body.position()) - Vec3(fire.x, 0, fire.z)) < 2.5f) bodies.push_back(collider);
    }
    return bodies;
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
    EXPECT_TRUE(held.empty()) << eachOnALine(held);
}

/// The ends of the camp's stockade where its gaps open, west, north and east: each with the way out along the piece
/// past it and the way across the piece.
struct StockadeEnd {
    Vec3 end, out, across;
    float thick;
};

std::vector<StockadeEnd> endsAtTheStockadesGaps() {
    const Vec3 gaps[] = {{-20, 0, 1.5f}, {-12, 0, 23}, {24, 0, 2}};
    std::vector<Volume> pieces;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        if (collider->isLive() && !collider->isTrigger() && collider->object().name().starts_with("stockade"))
            pieces.push_back(collider->volume());
    }
    std::vector<StockadeEnd> ends;
    for (const Volume& piece : pieces) {
        const Vec3 along = normalized(flat(piece.axes[2])), across = normalized(flat(piece.axes[0]));
        for (const float sign : {-1.f, 1.f}) {
            const Vec3 end = flat(piece.center) + along * (sign * piece.half[2]);
            const bool met = std::ranges::any_of(pieces, [&](const Volume& other) {
                return &other != &piece && glm::length(flat(other.center) - end) < other.half[2] + 0.3f;
            });
            const bool atAGap = std::ranges::any_of(gaps, [&](const Vec3& gap) { return glm::length(end - gap) < 4; });
            if (!met && atAGap) ends.push_back({end, along * sign, across, 2 * piece.half[0]});
        }
    }
    return ends;
}

// Going out of the camp by the gap in its stockade beside the north watchtower, a newcomer came round the end of the
// stockade from inside and held the keys up the screen and to the left, square into its last stakes, where his body
// already reached past their end: for 3 s he did not move, and only a push along the stockade took him out onto the
// road. At either end of each gap in the stockade, from either side, pushed square into it so near its end that his
// body reaches past it, by the keys or the stick, he steps on round the end.
TEST(CampWays, AtTheEndsOfTheStockadeHeStepsRoundThem) {
    constexpr float Push = 3, GoesOn = 1;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const float radius = game.player().mController->radius();
    const std::vector<StockadeEnd> ends = endsAtTheStockadesGaps();
    ASSERT_EQ(ends.size(), 6u);
    std::vector<std::string> held;
    for (const StockadeEnd& end : ends) {
        for (const float side : {-1.f, 1.f}) {
            for (const float short_ : {0.05f, 0.15f, 0.25f}) {
                const Vec3 from = end.end - end.out * short_ + end.across * (side * (end.thick / 2 + radius + 0.3f)) +
                                  Up * game.position().y;
                for (const bool byKeys : {true, false}) {
                    game.teleport(from);
                    game.wait(0.3f);
                    const Vec3 at = game.position();
                    walkToward(game, -end.across * side, Push, byKeys);
                    if (const float moved = distanceOnGround(game.position(), at); moved < GoesOn)
                        held.push_back(
                            format("end at ({0:0.00}, {1:0.00}), {2:0.00} m short of it, by the {3}: "
                                   "held at ({4:0.00}, {5:0.00}) after {6:0.00} m",
                                   end.end.x, end.end.z, short_, byKeys ? "keys" : "stick", game.position().x,
                                   game.position().z, moved));
                }
            }
        }
    }
    EXPECT_TRUE(held.empty()) << eachOnALine(held);
}

// By the camp's fire a newcomer stood south of its ring, beside the end of a seat, and held the keys up the screen and
// to the left, straight along the seat into its end: for 2.5 s he did not move, and only backing off first let him go.
// The end of a seat is narrower than he is, and pushed square into it he steps off it to the side that is open, and
// goes on along the seat, at every fire with seats, from either end, by the keys or the stick.
TEST(CampWays, PushedIntoTheEndOfAFiresSeatHeGoesOnAlongIt) {
    constexpr float Before = 1, Push = 2.5f, GoesOn = 1.5f;
    Playtest game = Playtest::newGame({.map = 1});
    std::vector<std::string> held;
    int pushes = 0;
    for (const int id : SeatedFires) {
        const MapObjInfo& row = nearFire(game, id);
        for (const Ref<Collider> collider : seatBodies(row)) {
            if (!collider->object().name().starts_with("seat")) continue;  // the log itself
            const Volume seat = collider->volume();
            const int length = seat.half[0] > seat.half[2] ? 0 : 2;
            const Vec3 along = normalized(flat(seat.axes[length])), across = normalized(flat(seat.axes[2 - length]));
            for (const float end : {-1.f, 1.f}) {
                for (const float off : {-0.15f, 0.f, 0.15f}) {
                    const Vec3 from = flat(seat.center) + along * (end * (seat.half[length] + Before)) + across * off +
                                      Up * game.position().y;
                    for (const bool byKeys : {true, false}) {
                        game.teleport(from);
                        game.wait(0.3f);
                        const Vec3 at = game.position();
                        walkToward(game, -along * end, Push, byKeys);
                        ++pushes;
                        if (const float moved = distanceOnGround(game.position(), at); moved < GoesOn)
                            held.push_back(
                                format("row {0}, seat at ({1:0.00}, {2:0.00}), from ({3:0.00}, {4:0.00}) "
                                       "by the {5}: held at ({6:0.00}, {7:0.00}) after {8:0.00} m",
                                       id, seat.center.x, seat.center.z, at.x, at.z, byKeys ? "keys" : "stick",
                                       game.position().x, game.position().z, moved));
                    }
                }
            }
        }
        GameData::inst().playerData.hp = GameData::inst().playerData.hunger = 100;  // the day goes by
    }
    EXPECT_EQ(pushes, 60);
    EXPECT_TRUE(held.empty()) << eachOnALine(held);
}

// Between a fire's ring and the end of a seat beside it lies a slot narrower than he is, closed by a body from the
// seat's end to the ring. Drawn as bare ground, it looked like a way between the stones and the log, and newcomers at
// the camp's fire pushed into it and stood held there. Every solid body of every fire's seats is drawn.
TEST(CampWays, WhatClosesTheSlotBesideAFiresSeatIsDrawn) {
    Playtest game = Playtest::newGame({.map = 1});
    std::vector<std::string> unseen;
    int bodies = 0;
    for (const int id : SeatedFires) {
        const MapObjInfo& row = nearFire(game, id);
        for (const Ref<Collider> collider : seatBodies(row)) {
            const Object& body = collider->object();
            ++bodies;
            const Ref<MeshRenderer> drawn = body.get<MeshRenderer>();
            if (!drawn || !drawn->mesh())
                unseen.push_back(format("row {0}: {1} at ({2:0.00}, {3:0.00})", id, body.name(), body.position().x,
                                        body.position().z));
        }
        if (id == 1001) {
            game.teleport({row.x + 0.6f, game.position().y, row.z - 1.6f});
            game.wait(0.5f);
            game.screenshot("camp_fire_seats");
        }
    }
    EXPECT_GT(bodies, 10);
    EXPECT_TRUE(unseen.empty()) << eachOnALine(unseen);
}

}  // namespace
}  // namespace test
