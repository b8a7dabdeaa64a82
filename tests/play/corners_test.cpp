#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/scenes.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// The seats lying beside a fire, as the side of it each lies on: -1 west, 1 east.
std::vector<float> seatsBeside(Vec3 fire) {
    std::vector<float> sides;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        if (!collider->isLive() || collider->isTrigger() || !collider->object().name().starts_with("seat")) continue;
        const Vec3 at = collider->object().position() - fire;
        if (std::abs(at.z) < 0.5f && std::abs(at.x) < 2 && std::abs(at.x) > 0.5f)
            sides.push_back(at.x < 0 ? -1.f : 1.f);
    }
    return sides;
}

/// Takes him to the map of a fire's row, a few steps north of it, and answers where it stands.
Vec3 nearFire(Playtest& game, int id) {
    const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
    if (row.mapsrc != GameData::inst().playerData.map) game.travelTo(row.mapsrc);
    const Vec3 site(row.x, game.position().y, row.z);
    game.teleport(site + Vec3(0, 0, 6));
    game.wait(1);
    return site;
}

/// From the start, walks in by the keys or the stick for a while, and then out; where he stood when he turned and how
/// far he came out.
std::pair<Vec3, float> inAndOut(Playtest& game, Vec3 start, Vec3 in, Vec3 out, bool byKeys, float walk, float back) {
    game.clearCreatures();
    game.teleport(start);
    game.wait(0.3f);
    walkToward(game, in, walk, byKeys);
    const Vec3 at = game.position();
    walkToward(game, out, back, byKeys);
    return {at, distanceOnGround(game.position(), at)};
}

// A seat lies along a side of a fire's ring, too near it for him to step between. A newcomer who came between the two
// seats of the camp's fire and walked on along one of them, up the screen and to the left, stood held where the seat's
// end met the ring, his body drawn over the flames: on along the seat, round the ring, or into the seat at a slant, by
// the keys or the stick, he did not move, and only backing out the way he came let him go. Wherever a seat's end meets
// a ring, who walks along the seat at it turns along the ring to stand before the fire, off the seat, and from there
// goes on round the ring, either way, as he pushes.
TEST(FireCorners, WhoWalksAlongASeatAtTheRingGoesOnRoundIt) {
    constexpr float Along = 3, Push = 1.5f, MovesOn = 0.3f;
    Playtest game = Playtest::newGame({.map = 1});
    const float radius = game.player().mController->radius();
    std::vector<std::string> held;
    int corners = 0;
    for (const int id : {1001, 2003, 3001, 3040}) {
        const Vec3 site = nearFire(game, id);
        const std::vector<float> sides = seatsBeside(site);
        EXPECT_FALSE(sides.empty()) << "row " << id;
        for (const float side : sides) {
            // Against the seat's inner side, beyond either end of it.
            const float againstSeat = side * (1.25f - 0.225f - radius - 0.02f);
            for (const float end : {-1.f, 1.f}) {
                const Vec3 start = site + Vec3(againstSeat, 0, end * Along), onAlong(0, 0, -end);
                const Vec3 round = normalized(Vec3(-side, 0, -end)), slant = normalized(Vec3(side, 0, -end));
                const struct {
                    const char* name;
                    Vec3 way;
                } pushes[] = {{"round the ring", round}, {"into the seat", slant}};
                for (const bool byKeys : {true, false}) {
                    for (const auto& push : pushes) {
                        game.clearCreatures();
                        game.teleport(start);
                        game.player().setPosAndRotate(start, toEuler(lookRotation(onAlong)));
                        game.wait(0.2f);
                        // Up to the ring along the seat, as he came.
                        if (byKeys)
                            holdKeys(keysToward(onAlong), 6);
                        else
                            game.steer(onAlong, 6);
                        const Vec3 corner = game.position();
                        const float offTheSeat = 1.25f - 0.225f - radius - std::abs(corner.x - site.x);
                        if (offTheSeat < 0.1f)
                            held.push_back(
                                format("row {0}, seat {1}, {2} end, by the {3}: at rest against the seat, "
                                       "at ({4:0.00}, {5:0.00}) from the middle",
                                       id, side < 0 ? "west" : "east", end < 0 ? "south" : "north",
                                       byKeys ? "keys" : "stick", corner.x - site.x, corner.z - site.z));
                        if (byKeys)
                            holdKeys(keysToward(push.way), Push);
                        else
                            game.steer(push.way, Push);
                        ++corners;
                        const float moved = distanceOnGround(game.position(), corner);
                        if (moved < MovesOn) {
                            const Vec3 at = corner - site;
                            held.push_back(
                                format("row {0}, seat {1}, {2} end, by the {3}: held {4} at ({5:0.00}, "
                                       "{6:0.00}) from the middle, moved {7:0.00} m",
                                       id, side < 0 ? "west" : "east", end < 0 ? "south" : "north",
                                       byKeys ? "keys" : "stick", push.name, at.x, at.z, moved));
                        }
                    }
                }
            }
        }
        PlayerData& body = GameData::inst().playerData;
        body.hp = body.hunger = body.thirsty = 100;
    }
    EXPECT_GT(corners, 0);
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

// A newcomer saved at the camp's fire standing before its ring between the seats, pushed up the screen and to the left
// into the stones, then up the screen, toward the end of a seat: he came 0.7 m and stood held, the body that closes
// the slot between the seat's end and the ring met square by that key. From before the ring's open side, pushed up to
// the stones and then slantwise toward either seat, by the keys or the stick, he goes on along the ring and round the
// seat's end.
TEST(FireCorners, WhoPushesFromBeforeTheRingTowardASeatGoesOnRoundItsEnd) {
    constexpr float Before = 2, ToTheRing = 1.6f, Slant = 2, GoesOn = 1.5f;
    Playtest game = Playtest::newGame({.map = 1});
    std::vector<std::string> held;
    int pushes = 0;
    for (const int id : {1001, 2003, 3001, 3040}) {
        const Vec3 site = nearFire(game, id);
        for (const float side : seatsBeside(site)) {
            for (const float end : {-1.f, 1.f}) {
                const Vec3 toRing(0, 0, -end), slant = normalized(Vec3(side, 0, -end));
                for (const bool byKeys : {true, false}) {
                    const auto [at, moved] =
                        inAndOut(game, site + Vec3(0, 0, end * Before), toRing, slant, byKeys, ToTheRing, Slant);
                    ++pushes;
                    if (moved < GoesOn)
                        held.push_back(
                            format("row {0}, toward the {1} seat from the {2}, by the {3}: from ({4:0.00}, "
                                   "{5:0.00}) off the middle, moved {6:0.00} m",
                                   id, side < 0 ? "west" : "east", end < 0 ? "south" : "north",
                                   byKeys ? "keys" : "stick", at.x - site.x, at.z - site.z, moved));
                }
            }
        }
        PlayerData& body = GameData::inst().playerData;
        body.hp = body.hunger = body.thirsty = 100;
    }
    EXPECT_GT(pushes, 0);
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

// At the outpost a watchtower stands in each corner of the compound's walls. A newcomer walked along the inner south
// wall into its corner, under the tower, with the keys down and to the right, and then held up and to the left, out of
// the corner the way he came in at, for 6 s without moving: his way out ran straight at the tower's nearest edge. From
// along either wall into each corner, by the keys or the stick, he comes out again the way he faces.
TEST(TowerCorners, LetOutWhoWalksAlongAWallIntoThem) {
    constexpr int Outpost = 5;
    constexpr float WallX = 22, Inside = 0.25f, Start = 6, Walk = 8, Out = 3, MovesOn = 1;
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Outpost);
    const float ground = game.position().y;
    std::vector<std::string> held;
    for (const float sx : {-1.f, 1.f}) {
        for (const auto& [wallZ, sz] : {std::pair{2.f, 1.f}, std::pair{42.f, -1.f}}) {
            const Vec3 corner(sx * (WallX - Inside), ground, wallZ + sz * Inside);
            const Vec3 alongEnd(-sx, 0, 0), alongSide(0, 0, sz);  // out of the corner along each wall
            for (const Vec3& along : {alongEnd, alongSide}) {
                const Vec3 wall = along == alongEnd ? Vec3(0, 0, -sz) : Vec3(sx, 0, 0);
                const Vec3 start = corner + along * Start - wall * 0.5f;
                for (const bool byKeys : {true, false}) {
                    const float slant = glm::radians(byKeys ? 45.f : 20.f);
                    const Vec3 in = normalized(-along * std::cos(slant) + wall * std::sin(slant));
                    const auto [at, moved] =
                        inAndOut(game, start, in, normalized(alongEnd + alongSide), byKeys, Walk, Out);
                    if (moved < MovesOn)
                        held.push_back(
                            format("the corner at ({0:0.0}, {1:0.0}), in along the {2} wall by the {3}: "
                                   "held at ({4:0.00}, {5:0.00}), moved {6:0.00} m",
                                   corner.x, corner.z, along == alongEnd ? "end" : "side", byKeys ? "keys" : "stick",
                                   at.x, at.z, moved));
                }
            }
        }
    }
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

// At the camp a watchtower stands inside the stockade's east corner, north of its gate, where the wall bends to the
// north-west. It stood off both walls, leaving a pocket between its legs and the corner: a newcomer rode his bike into
// it and could neither ride on nor back out, then got off and was held there on foot. Along either wall into the
// corner on foot, by the keys or the stick, he comes out again; the bike, set down anywhere in the corner heading any
// way, rides or backs out of it with some push of the buttons; and the slot between the north tower and the stockade
// outside it leads him through.
TEST(TowerCorners, LetOutWhoWalksOrRidesIntoTheCampsTowers) {
    constexpr int Bike = 1004;
    constexpr float Walk = 6, Out = 3, MovesOn = 1, RidesOn = 2;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const float ground = game.position().y;
    std::vector<std::string> held;
    // The corner where the east wall meets the one bending north-west, and the way out of it along each.
    const Vec3 corner(24, ground, 8), alongEast(0, 0, -1), alongBend = normalized(Vec3(-7, 0, 11));
    for (const Vec3& along : {alongEast, alongBend}) {
        const Vec3 wall = along == alongEast ? Vec3(1, 0, 0) : normalized(Vec3(11, 0, 7));
        const Vec3 start = corner + along * (along == alongEast ? 5.f : 6.f) - wall * 0.6f;
        for (const bool byKeys : {true, false}) {
            const float slant = glm::radians(byKeys ? 45.f : 20.f);
            const Vec3 in = normalized(-along * std::cos(slant) + wall * std::sin(slant));
            const auto [at, moved] = inAndOut(game, start, in, normalized(alongEast + alongBend), byKeys, Walk, Out);
            if (moved < MovesOn)
                held.push_back(
                    format("in along the {0} wall by the {1}: held at ({2:0.00}, {3:0.00}), moved {4:0.00} m",
                           along == alongEast ? "east" : "bending", byKeys ? "keys" : "stick", at.x, at.z, moved));
        }
    }

    // On the bike.
    game.teleport({0.4f, ground, -3});
    std::vector<Vec3> spots;
    for (float x = 21.f; x <= 23.6f; x += 0.5f) {
        for (float z = 7.6f; z <= 11.f; z += 0.5f) {
            const Vec3 spot(x, ground, z);
            const bool inside = x < 23.3f && glm::dot(spot - corner, normalized(Vec3(11, 0, 7))) < -0.6f;
            const Volume bike = Volume::sphere({x, ground + 0.7f, z}, 0.5f);
            if (inside && !Physics::overlapsAny(bike, AllLayers, Triggers::Ignore)) spots.push_back(spot);
        }
    }
    EXPECT_GT(spots.size(), 3u) << "room for the bike in the corner";
    const auto mount = [&] {
        game.teleportTo(Bike);
        GameData::inst().getOPIconData(Bike, true)->m_param[0] = GameConfig::motorOilMax;
        game.use(Bike);
        game.tap("btn_geton");
        game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    };
    mount();
    PlayerData& body = GameData::inst().playerData;
    const PlayerData fresh = body;
    // Set down anywhere in the corner, inside the stockade and clear of all that stands there, heading any way, some
    // push of the buttons takes the bike out of it.
    const std::vector<std::vector<const char*>> pushes{{"btn_motor_up"},
                                                       {"btn_motor_down"},
                                                       {"btn_motor_down", "btn_motor_right"},
                                                       {"btn_motor_down", "btn_motor_left"},
                                                       {"btn_motor_up", "btn_motor_left"},
                                                       {"btn_motor_up", "btn_motor_right"}};
    for (const Vec3& spot : spots) {
        for (float heading = 0; heading < 360; heading += 45) {
            float farthest = 0;
            for (const std::vector<const char*>& buttons : pushes) {
                // Long rounds of riding bring on the night, hunger and what comes with them.
                game.clearCreatures();
                body.hp = fresh.hp, body.hunger = fresh.hunger, body.thirsty = fresh.thirsty;
                if (!game.player().isRide()) mount();
                game.player().setPosAndRotate({spot.x, ground + 0.05f, spot.z}, {0, heading, 0});
                game.wait(0.3f);
                const Vec3 from = game.position();
                {
                    std::vector<std::unique_ptr<Finger>> fingers;
                    for (const char* button : buttons) fingers.push_back(std::make_unique<Finger>(button));
                    game.wait(1.5f);
                }
                game.wait(0.3f);
                farthest = std::max(farthest, distanceOnGround(game.position(), from));
            }
            if (farthest < RidesOn)
                held.push_back(format("the bike at ({0:0.00}, {1:0.00}) heading {2}: got {3:0.00} m out", spot.x,
                                      spot.z, heading, farthest));
        }
    }
    if (game.player().isRide()) {
        game.tap("btn_motor_off");
        game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });
    }

    // The slot between the north tower and the stockade, in from the gate's side and on along the wall.
    game.teleport({-9.5f, ground, 24.6f});
    game.wait(0.3f);
    const Vec3 slot = game.position();
    game.steer({1, 0, 0}, Out);
    if (distanceOnGround(game.position(), slot) < 2 * MovesOn)
        held.push_back(format("the slot by the north tower: from ({0:0.00}, {1:0.00}) moved {2:0.00} m", slot.x, slot.z,
                              distanceOnGround(game.position(), slot)));
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

}  // namespace
}  // namespace test
