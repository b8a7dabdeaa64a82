#include <gmock/gmock.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/creatures/monster_object.h"
#include "world/map/door_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// A stretch of wall or fence: its collider, its middle, the way it runs and the way its face looks, and how long it is
/// drawn or solid, whichever is longer.
struct Stretch {
    Ref<BoxCollider> box;
    Vec3 centre, along, across;
    float length, thickness;
};

/// How far a point of the piece lies outside one of its boxes, in the piece's own measure.
float outside(const BoxCollider& box, Vec3 local) {
    return glm::length(glm::max(glm::abs(local - box.center()) - box.size() / 2.0f, Vec3{0}));
}

/// How long the piece is drawn along that way, above what a foot steps over and nearer this box than its others: a
/// collider shorter than that leaves a gap. A cable or a sill on the ground leaves none, nor does a helicopter's body
/// at the end of its tail.
float drawnLength(const BoxCollider& box, Vec3 centre, Vec3 along) {
    constexpr float Step = 0.25f;
    const Object& piece = box.object();
    const std::vector<Ref<BoxCollider>> boxes = piece.getAll<BoxCollider>();
    float half = 0;
    for (const Ref<MeshRenderer> renderer : piece.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        for (const auto& part : renderer->mesh()->parts()) {
            for (const auto& vertex : part.vertices) {
                const Vec3 point = renderer->object().toWorld(vertex.position);
                if (point.y - piece.position().y < Step) continue;
                const Vec3 local = piece.toLocal(point);
                const bool ownsIt = std::ranges::none_of(
                    boxes, [&](Ref<BoxCollider> other) { return outside(*other, local) < outside(box, local); });
                if (ownsIt) half = std::max(half, std::abs(glm::dot(point - centre, along)));
            }
        }
    }
    return half * 2;
}

/// Every long, thin, upright box of the layer `wall` on the player's map, but doors: house walls, compound walls,
/// fences, palisades.
std::vector<Stretch> stretchesOfWall() {
    std::vector<Stretch> found;
    const int wall = Layers::number("wall");
    for (const Ref<BoxCollider> box : Scenes::findComponents<BoxCollider>()) {
        const Object& piece = box->object();
        if (box->isTrigger() || piece.layer() != wall || piece.getInParents<DoorControl>()) continue;
        const Vec3 size = box->size() * glm::abs(piece.worldScale());
        const float length = std::max(size.x, size.z), thickness = std::min(size.x, size.z);
        if (length < 1.5f || thickness > 0.9f || size.y < 0.8f) continue;
        const Vec3 along = normalized(flat(size.x > size.z ? piece.right() : piece.forward()));
        const Vec3 centre = piece.toWorld(box->center());
        found.push_back({box, centre, along, turnAbout(Up, 90) * along,
                         std::max(length, drawnLength(*box, centre, along)), thickness});
    }
    return found;
}

class Walls : public testing::Test {
protected:
    /// Puts him on the ground that far off one face of the stretch, when he fits there.
    bool standBeside(const Stretch& wall, Vec3 face, float along, float off) {
        Vec3 place = wall.centre + wall.along * along + face * (wall.thickness / 2 + radius() + off);
        const auto ground = Physics::raycast(place + Up * 2.0f, -Up, 4, Layers::mask({"ground"}), Triggers::Ignore);
        if (!ground) return false;
        place.y = ground->point.y + CharacterController::Skin * 2;
        const LayerMask solid = ~Layers::mask({"UI", "player", "ground"});
        if (Physics::overlapsAny(Volume::capsule(place + Up * 0.9f, radius(), 1.8f), solid, Triggers::Ignore))
            return false;
        game.readGuide();
        game.teleport(place);
        return distanceOnGround(game.position(), place) < 0.05f;
    }

    /// Holds the stick, reading whatever line of the guide comes up over it.
    void push(Vec3 way, float seconds, const std::function<void()>& everyFrame = {}) {
        try {
            game.steer(way, seconds, everyFrame);
        } catch (const std::exception&) {
            game.readGuide();
        }
    }

    /// Walks the stretch's length along one face, the stick pushed into it at a slant, and answers how far his middle
    /// came past where that face stops him, at worst.
    float deepestAlong(const Stretch& wall, Vec3 face) {
        const float half = wall.length / 2;
        if (!standBeside(wall, face, -half - 0.3f, 0.3f)) return 0;
        float deepest = 0;
        const auto measure = [&] {
            const Vec3 offset = game.position() - wall.centre;
            if (std::abs(glm::dot(offset, wall.along)) > half - radius()) return;
            const float depth = wall.thickness / 2 + radius() - glm::dot(offset, face);
            // Deeper than the whole wall is round its end, not through it.
            if (depth < wall.thickness + 2 * radius()) deepest = std::max(deepest, depth);
        };
        const Vec3 slant = normalized(wall.along - face), start = game.position();
        while (glm::dot(game.position() - start, wall.along) < wall.length + 0.6f) {
            const Vec3 before = game.position();
            push(slant, 0.25f, measure);
            if (distanceOnGround(game.position(), before) < 0.02f) break;
        }
        return deepest;
    }

    /// Where two stretches that run different ways meet end to end: the point, and the ways they run off from it.
    struct Corner {
        Stretch a, b;
        Vec3 point, u, v;
    };

    static std::vector<Corner> cornersOf(const std::vector<Stretch>& walls) {
        std::vector<Corner> found;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            for (std::size_t j = i + 1; j < walls.size(); ++j) {
                const Stretch &a = walls[i], &b = walls[j];
                if (std::abs(glm::dot(a.along, b.along)) > 0.5f) continue;
                for (const float ea : {-0.5f, 0.5f}) {
                    for (const float eb : {-0.5f, 0.5f}) {
                        const Vec3 endA = a.centre + a.along * (a.length * ea),
                                   endB = b.centre + b.along * (b.length * eb);
                        if (distanceOnGround(endA, endB) > 0.6f) continue;
                        const Vec3 point = flat((endA + endB) / 2.0f);
                        found.push_back({a, b, point, -a.along * (ea * 2), -b.along * (eb * 2)});
                    }
                }
            }
        }
        return found;
    }

    /// Whether he is in the angle between the two stretches of a corner.
    static bool within(const Corner& corner, Vec3 at) {
        const Vec3 offset = flat(at - corner.point);
        const Vec3 intoA = normalized(corner.v - corner.u * glm::dot(corner.v, corner.u));
        const Vec3 intoB = normalized(corner.u - corner.v * glm::dot(corner.u, corner.v));
        return glm::dot(offset, intoA) > 0 && glm::dot(offset, intoB) > 0;
    }

    /// Stands him `off` metres from the corner on the bisector, in the angle or out of it, pushes the stick into the
    /// corner and along one of its faces, and walks him back. Answers what went wrong, or nothing; and whether he stood
    /// there at all.
    std::optional<std::string> pushInto(const Corner& corner, bool inside, Vec3 way, bool& stood) {
        const Vec3 bisector = normalized(corner.u + corner.v) * (inside ? 1.0f : -1.0f);
        stood = false;
        Vec3 start;
        for (const float off : {2.5f, 1.8f, 1.2f}) {
            start = corner.point + bisector * off;
            const auto ground = Physics::raycast(start + Up * 2.0f, -Up, 4, Layers::mask({"ground"}), Triggers::Ignore);
            if (!ground) continue;
            start.y = ground->point.y + CharacterController::Skin * 2;
            const LayerMask solid = ~Layers::mask({"UI", "player", "ground"});
            if (Physics::overlapsAny(Volume::capsule(start + Up * 0.9f, radius(), 1.8f), solid, Triggers::Ignore))
                continue;
            game.readGuide();
            game.teleport(start);
            stood = distanceOnGround(game.position(), start) < 0.05f;
            if (stood) break;
        }
        if (!stood) return std::nullopt;
        // Round the far end of a stretch is not through the corner.
        bool crossed = false;
        push(way, 1.5f, [&] {
            const Vec3 at = game.position();
            crossed = crossed || (distanceOnGround(at, corner.point) < 1.5f && within(corner, at) != inside);
        });
        if (crossed)
            return format("got {0} at ({1:0.00}, {2:0.00})", inside ? "out" : "in", game.position().x,
                          game.position().z);
        for (float left = 4; left > 0 && distanceOnGround(game.position(), start) > 0.3f; left -= 0.1f)
            push(start - game.position(), 0.1f);
        if (distanceOnGround(game.position(), start) > 0.5f)
            return format("stuck at ({0:0.00}, {1:0.00})", game.position().x, game.position().z);
        return std::nullopt;
    }

    float radius() const { return game.player().mController->radius(); }

    /// How far the drawn body of a creature reaches into the stretch through that face, at worst, within its length.
    static float depthInto(const Object& creature, const Stretch& wall, Vec3 face) {
        float deepest = 0;
        for (const Ref<MeshRenderer> renderer : creature.getAllInChildren<MeshRenderer>()) {
            if (!renderer->mesh() || renderer->color().a < 0.01f) continue;
            for (const auto& part : renderer->mesh()->parts()) {
                for (const auto& vertex : part.vertices) {
                    const Vec3 offset = renderer->object().toWorld(vertex.position) - wall.centre;
                    if (std::abs(glm::dot(offset, wall.along)) > wall.length / 2) continue;
                    deepest = std::max(deepest, wall.thickness / 2 - glm::dot(offset, face));
                }
            }
        }
        return deepest;
    }

    /// Where a creature fits on the ground that far off one face of the stretch.
    static std::optional<Vec3> roomBeside(const Stretch& wall, Vec3 face, float along, float off) {
        Vec3 place = wall.centre + wall.along * along + face * (wall.thickness / 2 + off);
        const auto ground = Physics::raycast(place + Up * 2.0f, -Up, 4, Layers::mask({"ground"}), Triggers::Ignore);
        if (!ground) return std::nullopt;
        place.y = ground->point.y + CharacterController::Skin * 2;
        const LayerMask solid = ~Layers::mask({"UI", "player", "ground"});
        if (Physics::overlapsAny(Volume::capsule(place + Up * 0.9f, 0.4f, 1.8f), solid, Triggers::Ignore))
            return std::nullopt;
        return place;
    }

    /// Takes him to the map, with no creature on it, and lets it settle. The walk along every wall of five maps lasts
    /// days of game time: he has eaten and drunk on the way, or he would starve before the last.
    void arriveOn(int map) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        PlayerData& player = GameData::inst().playerData;
        player.hunger = GameData::inst().attrib.HungerMax;
        player.thirsty = GameData::inst().attrib.ThirstyMax;
        game.clearCreatures();
        game.wait(2);
        game.readGuide();
    }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
};

// Along every stretch of wall and fence of every map, on both sides, he stays on his side and never gets into it.
TEST_F(Walls, HoldThePlayerOnHisSideAlongTheirWholeLengthOnEveryMap) {
    constexpr float Through = 0.05f;
    for (const int map : {1, 3, 4, 5, 240}) {
        arriveOn(map);
        const std::vector<Stretch> walls = stretchesOfWall();
        EXPECT_GT(walls.size(), 10u) << map;
        for (const Stretch& wall : walls) {
            for (const Vec3& face : {wall.across, -wall.across}) {
                const std::string where = format("map {0}: {1} at {2:0.0}, {3:0.0}", map, wall.box->object().name(),
                                                 wall.centre.x, wall.centre.z);
                EXPECT_LT(deepestAlong(wall, face), Through) << where;
            }
        }
    }
    game.screenshot("walls_walked");
}

// Into every corner of every walled place, from inside and out, straight in and sliding along either face: he neither
// gets through nor sticks there, and the joint stays drawn while he stands in it, however the walls fade for him.
TEST_F(Walls, CloseTheirCornersAndKeepThemInSight) {
    constexpr float Heights[] = {0.3f, 0.45f, 0.6f, 0.8f, 1};
    for (const int map : {1, 3, 4, 5, 240}) {
        arriveOn(map);
        int tried = 0;
        for (const Corner& corner : cornersOf(stretchesOfWall())) {
            const std::string where =
                format("map {0}: the corner at ({1:0.0}, {2:0.0})", map, corner.point.x, corner.point.z);
            const Vec3 bisector = normalized(corner.u + corner.v);
            const struct {
                bool inside;
                Vec3 way;
            } pushes[] = {
                {true, -bisector}, {true, normalized(-bisector - corner.u)}, {true, normalized(-bisector - corner.v)},
                {false, bisector}, {false, normalized(bisector + corner.u)}, {false, normalized(bisector + corner.v)},
            };
            for (const auto& [inside, way] : pushes) {
                bool stood = false;
                game.clearCreatures();
                PlayerData& body = GameData::inst().playerData;
                body.hp = body.hunger = body.thirsty = 100;  // the walk round every corner takes days
                const auto fault = pushInto(corner, inside, way, stood);
                EXPECT_EQ(fault, std::nullopt) << where << (inside ? " from inside" : " from outside");
                tried += stood;
                if (!stood || !inside) continue;
                // Pressed into the angle, he looks for the joint low down, where a wall stops his knees.
                push(-bisector, 0.5f);
                game.wait(0.3f);
                for (const Vec3& run : {corner.u, corner.v}) {
                    const Vec3 across = normalized(turnAbout(Up, 90) * run);
                    const Vec3 at = corner.point + run * 0.6f + Up * game.position().y;
                    const bool drawn = std::ranges::any_of(MeshRenderer::live(), [&](MeshRenderer* renderer) {
                        return renderer->color().a > 0.99f && std::ranges::any_of(Heights, [&](float high) {
                                   return renderer->crosses(at + Up * high - across * 0.6f,
                                                            at + Up * high + across * 0.6f);
                               });
                    });
                    EXPECT_TRUE(drawn) << where << ": nothing is drawn solid "
                                       << format("({0:0.0}, {1:0.0})", at.x, at.z);
                }
            }
        }
        if (map == 5) {
            EXPECT_GE(tried, 4 * 6) << "the outpost has four corners";
        }
    }
    game.screenshot("walls_corner");
}

// An infected that runs at the player in a house and meets its wall stands against the wall with its arms, as with
// the rest of its body, on its own side, along every outer wall of every roofed place that it can reach.
TEST_F(Walls, KeepACreaturesArmsOnItsSideOfAHouseWall) {
    constexpr float Into = 0.05f;
    constexpr int Walker = 105;
    for (const int map : {1, 3, 4, 5, 240}) {
        arriveOn(map);
        int tried = 0;
        for (const Stretch& wall : stretchesOfWall()) {
            for (const Vec3& face : {wall.across, -wall.across}) {
                const auto roofed = [&](Vec3 side) {
                    return Physics::raycast(wall.centre + side * (wall.thickness / 2 + 0.5f) + Up * 10.0f, -Up, 10,
                                            Layers::mask({"roof", "Roof", "hideRoof"}), Triggers::Ignore)
                        .has_value();
                };
                const bool houseWall = wall.box->size().y * std::abs(wall.box->object().worldScale().y) > 2;
                if (!houseWall || roofed(face) || !roofed(-face)) continue;
                const auto placed = [&](float along) {
                    return std::ranges::any_of(std::array{0.05f, 0.6f, 1.2f},
                                               [&](float off) { return standBeside(wall, -face, along, off); });
                };
                for (const float along : {0.0f, -1.0f, 1.0f, -2.0f, 2.0f, -3.0f, 3.0f}) {
                    if (std::abs(along) > wall.length / 2 - 0.5f) continue;
                    const auto outside = roomBeside(wall, face, along, 1.2f);
                    if (!outside || !placed(along)) continue;
                    const std::string where = format("map {0}: {1} at {2:0.0}, {3:0.0}", map, wall.box->object().name(),
                                                     wall.centre.x, wall.centre.z);
                    game.clearCreatures();
                    const Ref<MonsterObject> walker = MonsterObject::create(Walker, *outside, lookRotation(-face));
                    walker->disturb(Ref<RoleBase>(game.player()));
                    float deepest = 0;
                    for (int frame = 0; frame < 200 && walker; ++frame) {
                        GameData::inst().playerData.hp = 100;
                        runFrames(1);
                        if (walker) deepest = std::max(deepest, depthInto(walker->object(), wall, face));
                    }
                    EXPECT_LT(deepest, Into) << where;
                    ++tried;
                    break;
                }
            }
        }
        EXPECT_GT(tried, 2) << map;
    }
    game.screenshot("walls_pressed");
}

}  // namespace
}  // namespace test
