#include <gtest/gtest.h>

#include <vector>

#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "support/app/door_walk.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int PaddockGate = 2009, ClinicFront = 4001;

/// Holds the stick at `point`, aiming it anew as he moves, as one does who sees where it is; or, `byKeys`, the keys
/// nearest to it, picked anew every half second.
void headFor(Playtest& game, Vec3 point, float seconds, bool byKeys = false) {
    const float every = byKeys ? 0.5f : 0.2f;
    for (float left = seconds; left > 0; left -= every) {
        const Vec3 way = normalized(flat(point - game.position()));
        if (byKeys) {
            holdKeys(keysToward(way), every);
        } else {
            game.steer(way, every);
        }
    }
}

/// Shuts the door of the row `id` if it is open, and opens it again by its button from `from`. Whether it is open.
bool reopenFrom(Playtest& game, const DoorControl& door, int id, Vec3 from) {
    if (door.isOpened()) game.use(id);
    game.wait(1.5f);
    game.teleport(from);
    game.use(id);
    game.wait(1.5f);
    return door.isOpened();
}

// As a newcomer met it at the training's paddock: he had opened its gate from outside, so that its leaves swung in,
// fought inside and walked back to the gate from beside a leaf; he came to stand in the corner between that leaf and
// the fence, and pushing for the opening held him there. From beside each leaf of the gate, and of the clinic's front
// door, whether he holds the stick at the opening, a key or two toward it, or walks first into the corner, he comes
// out.
TEST(OpenLeaves, LetHimBackOutFromBesideThemAndFromTheCornerBehindThem) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    for (const int id : {PaddockGate, ClinicFront}) {
        SCOPED_TRACE(id);
        const Ref<DoorControl> door = standBefore(game, id);
        game.walkTo(id);
        game.readGuide();
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 beyond = middle - in * 1.5f;
        const auto outside = [&] { return glm::dot(game.position() - middle, in) < -0.4f; };
        for (const char* name : {"hinge_left", "hinge_right"}) {
            const Ref<Object> leaf = frame.find(name);
            if (!leaf) continue;
            SCOPED_TRACE(name);
            const Vec3 hinge = flat(leaf->position()), wall = normalized(hinge - flat(middle));
            const float length = leaf->find("leaf_solid")->get<BoxCollider>()->size().x;
            for (const float deep : {0.5f, 1.0f}) {
                for (const float aside : {0.8f, 1.6f}) {
                    const std::string from = format("{0} of the leaf's length in, {1} m beside its hinge", deep, aside);
                    for (const bool keys : {false, true}) {
                        walkIntoTheCornerBehindItsLeaf(game, *door, id, 0.6f, name);
                        const Vec3 start = middle + wall * (glm::dot(hinge - flat(middle), wall) + aside);
                        game.teleport(start + in * (deep * length));
                        game.wait(0.3f);
                        headFor(game, beyond, 4, keys);
                        const Vec3 at = frame.toLocal(game.position());
                        EXPECT_TRUE(outside())
                            << "held inside, walking " << (keys ? "by the keys" : "by the stick")
                            << " at the opening from " << from << "; stopped at " << at.x << ", " << at.z;
                    }
                }
            }
            walkIntoTheCornerBehindItsLeaf(game, *door, id, 0.6f, name);
            const Vec3 corner = frame.toLocal(game.position());
            headFor(game, beyond, 4);
            const Vec3 at = frame.toLocal(game.position());
            EXPECT_TRUE(outside()) << "held in the corner at " << corner.x << ", " << corner.z
                                   << " with the stick at the opening; stopped at " << at.x << ", " << at.z;
        }
        game.screenshot(format("door{0}_back_out_past_its_leaf", id));
    }
}

// As a newcomer met it at the clinic's front door: opened from inside, it offered its button only from the doorway,
// not one step in beside it, and with the doctor near only his talk. Open, wherever he stands within a step of its
// opening on either side, the door is on a button, numbered beside the doctor's talk when both are in reach.
TEST(OpenDoors, OfferTheirButtonWithinAStepOfTheirOpeningOnBothSides) {
    constexpr float Step = 0.7f, HalfOpening = 0.7f;
    Playtest game = Playtest::newGame({.map = 1});
    const Ref<DoorControl> door = standBefore(game, ClinicFront);
    const Object& frame = door->object();
    const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
    const Vec3 across = normalized(flat(frame.right()));
    game.teleport(middle + in * 0.8f);
    game.readGuide();
    game.use(ClinicFront);
    game.wait(1.5f);
    ASSERT_TRUE(door->isOpened());
    int tried = 0;
    for (const float side : {1.0f, -1.0f}) {
        for (const float off : {0.45f, Step}) {
            for (float aside = -HalfOpening - Step; aside <= HalfOpening + Step + 0.01f; aside += 0.35f) {
                const Vec3 spot = middle + in * (side * off) + across * aside;
                game.teleport(spot);
                game.wait(0.3f);
                // Where the wall or the leaf leaves no room, he stands elsewhere.
                if (distanceOnGround(game.position(), spot) > 0.1f) continue;
                ++tried;
                const auto& near = OperationIconControl::enterList;
                const auto found = std::ranges::find(near, ClinicFront, [](auto point) { return point->id; });
                const std::size_t index = found - near.begin();
                EXPECT_TRUE(found != near.end() && index < 3 && isShown(format("btn_opbtn{0}", index)))
                    << "no button for the door " << off << " m " << (side > 0 ? "inside" : "outside") << " and "
                    << aside << " m beside its middle";
            }
        }
    }
    EXPECT_GT(tried, 12);
    ASSERT_TRUE(door->isOpened());
}

// As a newcomer met it leaving the clinic by its front door: the keys s and d held together, straight out through the
// door on the screen, left him standing in the doorway. From wherever he stands inside before the open door, opened
// from inside or from outside, the diagonal keys that point through it take him out.
TEST(OpenDoors, LetTheDiagonalKeysThatPointThroughThemTakeHimOut) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    const Ref<DoorControl> door = standBefore(game, ClinicFront);
    game.walkTo(ClinicFront);
    game.readGuide();
    const Object& frame = door->object();
    const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
    const Vec3 across = normalized(flat(frame.right()));
    const Vec2 keys = keysToward(-in);
    ASSERT_GT(glm::dot(PlayerControl::getFixJoyDir(glm::normalize(keys)), -in), 0.99f) << "not a diagonal straight out";
    for (const float openedFrom : {1.0f, -1.0f}) {
        for (const float inside : {0.1f, 0.5f, 0.9f, 1.3f}) {
            for (const float aside : {-0.4f, -0.2f, 0.f, 0.2f, 0.4f}) {
                ASSERT_TRUE(reopenFrom(game, *door, ClinicFront, middle + in * openedFrom));
                game.teleport(middle + in * inside + across * aside);
                game.wait(0.3f);
                holdKeys(keys, 2);
                const Vec3 at = frame.toLocal(game.position());
                EXPECT_LT(glm::dot(game.position() - middle, in), -0.7f)
                    << "held in the doorway, opened from " << (openedFrom > 0 ? "inside" : "outside") << ", from "
                    << inside << " m in and " << aside << " m aside; stopped at " << at.x << ", " << at.z;
            }
        }
    }
}

// As a newcomer met it in the town's bed-house, after loading the save made at its bed: the door, shut as every door is
// on loading, held him; he slid along it with d to the wall beside it and opened it with its button from there, where
// the keys s and d, straight out through it on the screen, then pushed him into the wall. From against the wall on
// either side of the opening, as far along it as the door's button reaches, the keys or the stick that point out
// through the door he has opened take him out.
TEST(OpenDoors, LetHimOutFromAgainstTheWallBesideThemWhereHeOpenedThem) {
    constexpr int BedHouse = 4070;
    constexpr float Reach = 0.8f;  // past each side of the opening
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    const Ref<DoorControl> door = standBefore(game, BedHouse);
    const Object& frame = door->object();
    const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
    const Vec3 across = normalized(flat(frame.right()));
    const float halfOpening = frame.find("barrier")->get<BoxCollider>()->size().x / 2;
    const Vec2 keys = keysToward(-in);
    for (const float side : {1.0f, -1.0f}) {
        for (const float past : {0.45f, 0.6f, 0.7f, Reach}) {
            for (const bool byKeys : {true, false}) {
                const Vec3 spot = middle + across * (side * (halfOpening + past)) + in * 0.6f;
                if (door->isOpened()) game.use(BedHouse);
                game.wait(1.5f);
                game.teleport(spot);
                game.steer(-in, 0.5f);  // against the wall
                const Vec3 against = frame.toLocal(game.position());
                ASSERT_FALSE(door->isOpened());
                game.tap("btn_opbtn0");
                game.wait(1.5f);
                ASSERT_TRUE(door->isOpened());
                byKeys ? holdKeys(keys, 2) : game.steer(-in, 2);
                const Vec3 at = frame.toLocal(game.position());
                EXPECT_LT(glm::dot(game.position() - middle, in), -0.5f)
                    << "held against the wall " << past << " m past the " << (side > 0 ? "right" : "left")
                    << " side of the opening, at " << against.x << ", " << against.z << ", pushing out by the "
                    << (byKeys ? "keys" : "stick") << "; stopped at " << at.x << ", " << at.z;
            }
        }
    }
}

// As a newcomer met it leaving the bed-house in the town's north-west: from the bed, the table and the sofa he walked
// to the open door and could not get out through it, stopped against its leaf or in the doorway. From anywhere inside
// each house of the town, with its door opened from outside or from inside, he walks to the doorway and out with the
// stick; and from the doorway straight or aslant out.
TEST(TownHouses, LetHimWalkOutOfTheirOpenDoorFromAnywhereInside) {
    constexpr int Houses[] = {4070, 4073, 4076, 4079, 4082, 4085, 4088, 4091, 4094, 4097};
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    for (const int id : Houses) {
        SCOPED_TRACE(id);
        // Each house at 09:00 of the first day, out of the night's cold and before the horde is due.
        GameData::inst().playerData.gameTime = PlayerData::FirstMinute - 60;
        const Ref<DoorControl> door = standBefore(game, id);
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 across = normalized(flat(frame.right()));
        const Vec3 beyond = middle - in * 1.5f, doorway = middle + in * 0.9f;
        const auto outside = [&] { return glm::dot(game.position() - middle, in) < -0.5f; };
        const auto local = [&] {
            const Vec3 at = frame.toLocal(game.position());
            return format("{0}, {1}", at.x, at.z);
        };
        // Walking round every house takes days, unfed and unslept: awake that long he is worn out, loses health, takes
        // an infection from it and at last dies of the illness, whatever his health.
        const auto keepHimWell = [&game] {
            game.clearCreatures();
            PlayerData& player = GameData::inst().playerData;
            player.hunger = player.thirsty = 100;
            player.hp = GameData::inst().getMaxHP();
            player.m_stateSleepy = player.m_stateInfected = player.m_stateDisease = 0;
        };
        for (const float openedFrom : {-1.0f, 1.0f}) {
            const std::string opened = openedFrom < 0 ? "opened from outside" : "opened from inside";
            const auto openIt = [&] {
                keepHimWell();
                ASSERT_TRUE(reopenFrom(game, *door, id, middle + in * openedFrom));
            };
            openIt();
            // Where he stands to use the house's things, and about the room.
            std::vector<Vec3> spots;
            for (int thing = id + 1; thing <= id + 2; ++thing) {
                const MapObjInfo* row = GameConfig::getMapObjInfo(thing);
                if (!row || row->type == OperationIconType::door) continue;
                game.teleportTo(thing);
                spots.push_back(game.position());
            }
            for (const float deep : {1.5f, 3.0f, 4.5f}) {
                for (const float aside : {-2.0f, 0.0f, 2.0f}) spots.push_back(middle + in * deep + across * aside);
            }
            for (const Vec3& spot : spots) {
                keepHimWell();
                game.teleport(spot);
                game.wait(0.3f);
                if (distanceOnGround(game.position(), spot) > 0.1f || !door->isOpened()) continue;
                const std::string from = local();
                headFor(game, doorway, 5);
                const std::string stop = local();
                headFor(game, beyond, 3);
                EXPECT_TRUE(outside()) << opened << ": held inside, walking from " << from
                                       << "; at the doorway stopped at " << stop << ", then at " << local();
            }
            for (const float turn : {0.0f, 35.0f, -35.0f}) {
                for (const float aside : {-0.4f, 0.0f, 0.4f}) {
                    for (const bool keys : {false, true}) {
                        openIt();
                        game.teleport(middle + in * 0.6f + across * aside);
                        game.wait(0.3f);
                        const Vec3 way = glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0)) * -in;
                        keys ? holdKeys(keysToward(way), 2) : game.steer(way, 2);
                        EXPECT_TRUE(outside())
                            << opened << ": held in the doorway, walking out " << turn << " degrees aslant by the "
                            << (keys ? "keys" : "stick") << " from " << aside << " m aside; stopped at " << local();
                    }
                }
            }
            // He shuts the door on himself in its doorway and opens it again.
            for (const float deep : {0.0f, 0.3f, 0.6f}) {
                openIt();
                game.teleport(middle + in * deep);
                game.wait(0.3f);
                game.use(id);
                game.wait(1.5f);
                const std::string shut = local();
                game.use(id);
                game.wait(1.5f);
                const std::string reopened = local();
                game.steer(-in, 2);
                EXPECT_TRUE(outside()) << opened << ": held after shutting it on himself " << deep
                                       << " m in; he stood at " << shut << " shut, " << reopened
                                       << " opened again, and stopped at " << local();
            }
        }
    }
}

}  // namespace
}  // namespace test
