#include <gmock/gmock.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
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

/// How long the piece is drawn along that way: a collider shorter than that leaves a gap.
float drawnLength(const Object& piece, Vec3 centre, Vec3 along) {
    float half = 0;
    for (const Ref<MeshRenderer> renderer : piece.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        for (const auto& part : renderer->mesh()->parts()) {
            for (const auto& vertex : part.vertices) {
                const Vec3 point = renderer->object().toWorld(vertex.position);
                half = std::max(half, std::abs(glm::dot(point - centre, along)));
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
                         std::max(length, drawnLength(piece, centre, along)), thickness});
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

    float radius() const { return game.player().mController->radius(); }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
};

// Along every stretch of wall and fence of every map, on both sides, he stays on his side and never gets into it.
TEST_F(Walls, HoldThePlayerOnHisSideAlongTheirWholeLengthOnEveryMap) {
    constexpr float Through = 0.05f;
    for (const int map : {1, 3, 4, 5, 240}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        game.wait(2);
        game.readGuide();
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

}  // namespace
}  // namespace test
