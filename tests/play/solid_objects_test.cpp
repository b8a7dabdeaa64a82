#include <gmock/gmock.h>

#include <limits>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

enum Place : int { FarmFire = 2003, FarmWell = 2007 };

/// Walks at the object from `way`, starting that far from its middle, and answers how far the player's side stayed
/// from what is drawn there: below 0 where he went into it.
float gapFrom(Playtest& game, const Object& thing, Vec3 way, float start, float walk) {
    const Vec3 centre = thing.position();
    game.player().setPosAndRotate(centre + way * start, {});
    game.wait(0.3f);
    game.steer(-way, walk);
    const float stop = glm::dot(game.position() - centre, way) - game.player().mController->radius();
    return stop - drawnReach(thing, centre, way);
}

/// Whether something other than `thing`, low or high, stands right before the player toward `ahead`.
bool stoppedByOther(Playtest& game, const Object& thing, Vec3 ahead) {
    const float reach = game.player().mController->radius() + 0.1f;
    for (const float height : {0.3f, 1.0f}) {
        const auto hit =
            Physics::raycast(game.position() + Up * height, ahead, reach, ~Layers::mask({"player"}), Triggers::Ignore);
        if (!hit) continue;
        const Object* part = &hit->object();
        while (part && part != &thing) part = part->parent().get();
        if (!part) return true;
    }
    return false;
}

/// The same from its four sides, leaving out a side where something else stands against it, such as a fire's seat.
std::vector<float> gapsAround(Playtest& game, const Object& thing, float start = 4, float walk = 3) {
    std::vector<float> gaps;
    for (float angle = 0; angle < 360; angle += 90) {
        const Vec3 way = turnAbout(Up, angle) * thing.forward();
        const float gap = gapFrom(game, thing, way, start, walk);
        if (!stoppedByOther(game, thing, -way)) gaps.push_back(gap);
    }
    game.screenshot("solid_" + thing.name());
    return gaps;
}

class SolidObjects : public testing::Test {
protected:
    SolidObjects() { game.clearCreatures(); }

    Object& mapObject(int id) { return findLive(OperationIconControl::mInstances, id)->object(); }

    Playtest game = Playtest::training();
};

TEST_F(SolidObjects, StopThePlayerAtTheirDrawnEdge) {
    // A box round a rounded shape stops him a little short of it.
    constexpr float Inside = -0.03f, Short = 0.25f;
    game.teleportTo(FarmFire);
    const Ref<Object> tractor = Scenes::findObject("tractor");
    ASSERT_TRUE(tractor);
    for (const Ref<Object> thing : {Ref<Object>(mapObject(FarmFire)), Ref<Object>(mapObject(FarmWell)), tractor}) {
        const std::vector<float> gaps = gapsAround(game, *thing);
        EXPECT_THAT(gaps, testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short)))) << thing->name();
    }
}

// As a newcomer met it at a cabin's campfire: its ring of stones is round, and walked at on a slant he stood still
// well short of the stones, held by the corner of a square body. From every way round it he either stops at the stones
// or is led on round them, and never steps into them.
TEST_F(SolidObjects, ACampfireStopsThePlayerAtItsStonesFromEveryWay) {
    constexpr float Inside = -0.03f, Short = 0.12f;
    game.teleportTo(FarmFire);
    const Object& fire = mapObject(FarmFire);
    const Vec3 centre = fire.position();
    const float radius = game.player().mController->radius();
    std::vector<float> reaches;
    for (float angle = 0; angle < 360; angle += 45)
        reaches.push_back(drawnReach(fire, centre, turnAbout(Up, angle) * Forward));
    const float ring = std::ranges::min(reaches);  // the stones lie round, give or take a stone
    int stopped = 0;
    for (float angle = 0; angle < 360; angle += 45) {
        const Vec3 way = turnAbout(Up, angle) * fire.forward();
        const float stones = drawnReach(fire, centre, way);
        game.player().setPosAndRotate(centre + way * 4.0f, {});
        game.wait(0.3f);
        float closest = std::numeric_limits<float>::max();
        game.steer(-way, 3,
                   [&] { closest = std::min(closest, distanceOnGround(game.position(), centre) - radius - ring); });
        EXPECT_GE(closest, Inside) << "walked at from " << angle << "°";
        if (glm::dot(game.position() - centre, way) < 0 || stoppedByOther(game, fire, -way)) continue;
        ++stopped;
        const float gap = glm::dot(game.position() - centre, way) - radius - stones;
        EXPECT_LE(gap, Short) << "walked at from " << angle << "°: he stood still short of the stones";
    }
    EXPECT_GE(stopped, 4);
    game.screenshot("solid_campfire_round");
}

/// The highest point of what is drawn, or of its colliders, above its feet.
float drawnTop(const Object& thing) {
    float top = 0;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        for (const auto& piece : renderer->mesh()->parts()) {
            for (const auto& vertex : piece.vertices)
                top = std::max(top, renderer->object().toWorld(vertex.position).y);
        }
    }
    return top - thing.position().y;
}
float solidTop(const Object& thing) {
    float top = 0;
    for (const Ref<Collider> collider : thing.getAllInChildren<Collider>()) {
        if (!collider->isTrigger()) top = std::max(top, collider->bounds().max.y);
    }
    return top - thing.position().y;
}

/// Whether nothing else stands within 3 m of it on any of its four sides.
bool standsFree(Object& thing) {
    for (float angle = 0; angle < 360; angle += 90) {
        const Vec3 way = turnAbout(Up, angle) * thing.forward();
        for (const float height : {0.3f, 1.0f}) {
            const Vec3 from = thing.position() + way * 3.0f + Up * height;
            const auto hit = Physics::raycast(from, -way, 3, ~Layers::mask({"UI", "player"}), Triggers::Ignore);
            if (hit && !hit->object().isInside(thing)) return false;
        }
    }
    return true;
}

class SmallScenery : public testing::Test {
protected:
    /// `gapsAround` the usable object of the map's row `id`; none, with a failure, if it is not on the map.
    std::vector<float> gapsAroundUsable(int id, float start, float walk) {
        game.clearCreatures();
        game.teleportTo(id);
        const Ref<OperationIconControl> thing = findLive(OperationIconControl::mInstances, id);
        if (!thing) {
            ADD_FAILURE() << id << " is not on the map";
            return {};
        }
        return gapsAround(game, thing->object(), start, walk);
    }

    /// One that stands free of others on the map that the player is on.
    Ref<Object> oneStandingFree(const std::string& name) {
        for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
            Object& thing = collider->object();
            if (thing.name() == name && !collider->isTrigger() && standsFree(thing)) return thing;
        }
        return {};
    }

    Playtest game = Playtest::newGame({.map = 1});
};

// Stumps, sacks, drums and the laundry on its line: he stops where they are drawn, and a shot or a look passes over
// them where nothing is drawn.
TEST_F(SmallScenery, StopsThePlayerAtItsDrawnEdgeAndReachesNoHigherThanItIsDrawn) {
    // A stump flares at its foot, wider than the round collider that its path around it was planned by.
    constexpr float Inside = -0.07f, Short = 0.25f, Above = 0.05f;
    const struct {
        int map;
        const char* name;
        /// not a ring of drums that he glides round, nor a block among strewn firewood, nor a tank trap whose beams
        /// reach out furthest between the heights that are looked at here (`ATankTrapKeepsItsBeamsOutOfThePlayer`)
        bool walkedAt;
    } kinds[] = {{1, "sacks", true},     {1, "drums", false},  {1, "tyres", true},
                 {1, "chopping", false}, {1, "washing", true}, {3, "stump", true},
                 {4, "pump", true},      {4, "fire", true},    {5, "trap", false}};
    int map = 1;
    for (const auto& [onMap, name, walkedAt] : kinds) {
        if (onMap != std::exchange(map, onMap)) game.travelTo(onMap);
        game.clearCreatures();
        const Ref<Object> thing = oneStandingFree(name);
        ASSERT_TRUE(thing) << name << " on map " << onMap;
        EXPECT_LE(solidTop(*thing), drawnTop(*thing) + Above) << name;
        if (!walkedAt) continue;
        const std::vector<float> gaps = gapsAround(game, *thing, 2.5f, 1);
        EXPECT_THAT(gaps, testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short)))) << name;
    }
}

// As a newcomer met one before the gate of the mountain outpost: a tank trap's beams reach out furthest at its foot and
// at its top, six ways round, and he stood with their ends through his body. Walked at from every way, a beam's end
// stays outside him the whole way, and he comes up close to one.
TEST_F(SmallScenery, ATankTrapKeepsItsBeamsOutOfThePlayer) {
    constexpr float Start = 2.5f, Walk = 1.2f, Inside = -0.05f, Short = 0.25f;
    game.travelTo(5);
    game.clearCreatures();
    const Ref<Object> trap = oneStandingFree("trap");
    ASSERT_TRUE(trap);
    const float radius = game.player().mController->radius();
    // How far the nearest corner of a beam lies outside his body, across the ground.
    const auto clearance = [&] {
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<MeshRenderer> renderer : trap->getAllInChildren<MeshRenderer>()) {
            if (!renderer->mesh()) continue;
            for (const auto& piece : renderer->mesh()->parts()) {
                for (const auto& vertex : piece.vertices) {
                    Vec3 off = renderer->object().toWorld(vertex.position) - game.position();
                    off.y = 0;
                    nearest = std::min(nearest, glm::length(off));
                }
            }
        }
        return nearest - radius;
    };
    for (float angle = 0; angle < 360; angle += 15) {
        const Vec3 way = turnAbout(Up, angle) * trap->forward();
        game.player().setPosAndRotate(trap->position() + way * Start, {});
        game.wait(0.3f);
        float least = clearance();
        game.steer(-way, Walk, [&] { least = std::min(least, clearance()); });
        EXPECT_THAT(least, testing::AllOf(testing::Ge(Inside), testing::Le(Short)))
            << "walked at from " << angle << " degrees";
    }
    game.screenshot("solid_tank_trap");
}

/// Walks at the post from its four sides, straight at its middle, and answers the sides from which he did not get past.
std::vector<std::string> sidesThatHold(Playtest& game, Vec3 post) {
    constexpr float Start = 2.5f, Beyond = 1;
    std::vector<std::string> held;
    for (float angle = 0; angle < 360; angle += 90) {
        const Vec3 way = turnAbout(Up, angle) * Forward;
        const Vec3 start = post + way * Start + Up * 0.9f;
        if (Physics::overlapsAny(Volume::capsule(start, 0.3f, 1.7f), ~Layers::mask({"UI", "player", "ground"}),
                                 Triggers::Ignore))
            continue;
        game.player().setPosAndRotate(post + way * Start, {});
        game.wait(0.3f);
        game.steer(-way, 2);
        if (glm::dot(game.position() - post, -way) <= Beyond) held.push_back(format("from {0} degrees", angle));
    }
    return held;
}

// As a newcomer met one in the town while a walker bit him: a lamp post that he walks at dead centre, as a keyboard's
// straight line along a street does, holds him no more than one a hair to the side; he goes round it. So do the posts
// of the lamps with a switch, one of which stands at a corner of the town's clinic, where he walks along its wall.
TEST_F(SmallScenery, AThinPostIsWalkedRoundEvenAtDeadCentre) {
    constexpr int LampsWithASwitch[] = {1023, 4032, 5022};
    for (const int lamp : LampsWithASwitch) {
        game.teleportTo(lamp);
        game.clearCreatures();
        const Ref<OperationIconControl> post = findLive(OperationIconControl::mInstances, lamp);
        ASSERT_TRUE(post) << lamp;
        EXPECT_THAT(sidesThatHold(game, post->object().position()), testing::IsEmpty()) << lamp;
    }
    game.screenshot("solid_switch_lamp_passed");
    const Ref<Object> lamp = oneStandingFree("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_THAT(sidesThatHold(game, lamp->position()), testing::IsEmpty()) << "street lamp";
    game.screenshot("solid_lamp_passed");
}

// As a newcomer met it in the camp: walking along the lodge's front wall, he was held in the pocket between it and a
// pile of sacks beside its door. Nothing stands there now, and he walks the wall's length either way.
TEST_F(SmallScenery, TheWayAlongTheCampLodgesFrontWallIsOpen) {
    constexpr float BesideTheDoor = -2.5f, PastTheSacks = -6, BackOnTheirOtherSide = -3.3f, Wall = 12.07f;
    game.clearCreatures();
    for (const float along : {Wall, Wall - 0.2f}) {
        game.player().setPosAndRotate({BesideTheDoor, 0.5f, along}, {});
        game.wait(0.3f);
        game.steer(-Right, 2.5f);
        EXPECT_LT(game.position().x, PastTheSacks) << along;
        game.steer(Right, 2.5f);
        EXPECT_GT(game.position().x, BackOnTheirOtherSide) << along;
    }
    game.screenshot("solid_lodge_sacks");
}

// A signpost's boards and the barrier where a road leaves the map stand at the height of his chest, wider than their
// posts.
TEST_F(SmallScenery, SignpostsAndRoadEndsStopThePlayerAtTheirBoards) {
    constexpr float Inside = -0.07f, Short = 0.25f;
    constexpr int Signpost = 1024;
    EXPECT_THAT(gapsAroundUsable(Signpost, 2.5f, 1.5f),
                testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short))))
        << "signpost";

    int barriers = 0;
    for (const Ref<MeshRenderer> renderer : Scenes::findComponents<MeshRenderer>()) {
        const Object& barrier = renderer->object();
        if (barrier.name() != "trestle") continue;
        ++barriers;
        // From the road, on the map's side of it, between the passage and the barrier.
        const Vec3 way = glm::dot(barrier.forward(), barrier.position()) > 0 ? -barrier.forward() : barrier.forward();
        EXPECT_GE(gapFrom(game, barrier, way, 1.3f, 1.5f), Inside)
            << "barrier at " << barrier.position().x << ", " << barrier.position().z;
    }
    game.screenshot("solid_trestle");
    EXPECT_EQ(barriers, 2);
}

// Every log that lies on the ground, the seats by the camps' fires and the fallen trunks of the woods alike, stops the
// player at its side, walked at straight or at a slant from either side: one that he glides along and round looks the
// same as one that he stands against, and none lets him through.
TEST_F(SmallScenery, EveryLogStopsThePlayerAtItsSide) {
    constexpr Vec3 LogSize{2.6f, 0.6f, 0.45f};
    constexpr float Into = 0.03f;
    int logs = 0;
    for (const int map : {1, 3}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        for (const Ref<BoxCollider> box : Scenes::findComponents<BoxCollider>()) {
            if (box->isTrigger() || glm::length(box->size() - LogSize) > 0.01f) continue;
            const Object& log = box->object();
            const float scale = std::abs(log.worldScale().x), half = LogSize.x * scale / 2;
            const Vec3 across = normalized(flat(log.forward())), along = normalized(flat(log.right()));
            const float reach = LogSize.z * scale / 2 + game.player().mController->radius();
            ++logs;
            // The objects of the map about it load as he comes near, such as the fire that a seat stands against.
            game.teleport(log.position() + across * (reach + 0.8f));
            game.wait(1);
            for (const float side : {-1.0f, 1.0f}) {
                for (const float slant : {0.0f, 40.0f, -40.0f}) {
                    Vec3 start = log.position() + across * (side * (reach + 0.8f));
                    const auto ground =
                        Physics::raycast(start + Up * 2.0f, -Up, 4, Layers::mask({"ground"}), Triggers::Ignore);
                    if (!ground) continue;
                    start.y = ground->point.y + CharacterController::Skin * 2;
                    const LayerMask solid = ~Layers::mask({"UI", "player", "ground"});
                    if (Physics::overlapsAny(Volume::capsule(start + Up * 0.9f, 0.3f, 1.8f), solid, Triggers::Ignore))
                        continue;
                    game.readGuide();
                    game.teleport(start);
                    float deepest = 0;
                    game.steer(turnAbout(Up, slant) * (across * -side), 1.5f, [&] {
                        const Vec3 off = flat(game.position() - log.position());
                        if (std::abs(glm::dot(off, along)) < half)
                            deepest = std::max(deepest, reach - glm::dot(off, across) * side);
                    });
                    EXPECT_LT(deepest, Into) << format("map {0}: the log at ({1:0.0}, {2:0.0}), from {3}, {4} degrees",
                                                       map, log.position().x, log.position().z, side, slant);
                }
            }
        }
    }
    EXPECT_GT(logs, 40) << "the woods and the camp have logs";
}

// The merchant's counter is drawn with its board standing out over its front: walking up to trade, the player stops at
// the board, not with his body in it.
TEST_F(SmallScenery, TheMerchantsStallStopsThePlayerAtItsCounter) {
    constexpr float Inside = -0.03f, Short = 0.35f;
    constexpr int Stall = 1003;
    EXPECT_THAT(gapsAroundUsable(Stall, 3.5f, 2),
                testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short))));
}

// The camp's bin has a sack at its side, drawn to 0.63 m out from its middle, where the bin's own body ends at 0.33 m:
// the player walked into the sack to the bin.
TEST_F(SmallScenery, TheBinStopsThePlayerAtTheSackBesideIt) {
    constexpr float Inside = -0.03f, Short = 0.25f;
    constexpr int Bin = 1029;
    EXPECT_THAT(gapsAroundUsable(Bin, 2.5f, 2), testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short))));
}

// As a newcomer met it walking along the shore by the woods' lake: the rowing boat moored at the jetty is not to be
// boarded, and he stops at its side as at any other thing on the shore, where he walked in and stood inside it.
TEST_F(SmallScenery, TheBoatByTheJettyStopsThePlayerAtItsSide) {
    constexpr int Woods = 3;
    constexpr float Inside = -0.07f, Short = 0.25f;
    game.travelTo(Woods);
    game.clearCreatures();
    const Ref<Object> boat = Scenes::findObject("boat");
    ASSERT_TRUE(boat);
    const std::vector<float> gaps = gapsAround(game, *boat, 3, 2.5f);
    EXPECT_FALSE(gaps.empty());
    EXPECT_THAT(gaps, testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short))));
}

/// Walks at the upright post that stands at `post` from `way`, a little to the side of its middle, and answers how
/// close the player's side came to what is drawn of `thing` there: below 0 where he went into it.
float closestTo(Playtest& game, const Object& thing, Vec3 post, Vec3 way) {
    game.player().setPosAndRotate(post + way * 2.5f + glm::cross(Up, way) * 0.1f, {});
    game.wait(0.3f);
    float nearest = 10;
    game.steer(-way, 2, [&] { nearest = std::min(nearest, glm::length(flat(game.position() - post))); });
    return nearest - game.player().mController->radius() - drawnReach(thing, post, way);
}

// As a newcomer stood at the passage out of the woods: the stone at the foot of each of its posts is wider than the
// post, and he stops at the stone, walked at from either side of the gate and from outside the passage, straight and at
// a slant.
TEST_F(SmallScenery, APassagesPostsStopThePlayerAtTheStonesAtTheirFeet) {
    constexpr float Inside = -0.03f, Short = 0.25f;
    constexpr int Passage = 3029;
    game.travelTo(3);
    game.clearCreatures();
    game.teleportTo(Passage);
    const Ref<OperationIconControl> gate = findLive(OperationIconControl::mInstances, Passage);
    ASSERT_TRUE(gate);
    for (const float side : {-1.0f, 1.0f}) {
        const Object& passage = gate->object();
        const Vec3 post = passage.toWorld(Vec3{side * 2.4f, 0, 0});
        // Not from the passage's middle, where the other post is drawn in the way.
        const Vec3 out = normalized(flat(passage.right())) * side, front = normalized(flat(passage.forward()));
        std::vector<float> gaps;
        for (const Vec3& way : {out, front, -front, normalized(out + front), normalized(out - front)})
            gaps.push_back(closestTo(game, passage, post, way));
        EXPECT_THAT(gaps, testing::Each(testing::AllOf(testing::Ge(Inside), testing::Le(Short)))) << side;
    }
    game.screenshot("solid_passage_post");
}

}  // namespace
}  // namespace test
