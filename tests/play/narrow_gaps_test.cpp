#include <gmock/gmock.h>

#include <set>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// How two solid bodies lie to each other: the gap, and the nearest point of each.
struct Between {
    float gap;
    Vec3 onA, onB;
};

/// The straight line from `a` to `b`, as a volume with no thickness.
Volume segment(Vec3 a, Vec3 b) {
    Volume line;
    line.center = (a + b) / 2.0f;
    const Vec3 y = normalized(b - a), x = normalized(glm::cross(y, std::abs(y.y) < 0.9f ? Up : Right));
    line.axes = glm::mat3(x, y, glm::cross(x, y));
    line.half = {0, glm::length(b - a) / 2, 0};
    return line;
}

std::vector<Volume> edgesOf(const Volume& box) {
    std::vector<Volume> edges;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        for (const float su : {-1.0f, 1.0f}) {
            for (const float sw : {-1.0f, 1.0f}) {
                const Vec3 side = box.axes[u] * (su * box.half[u]) + box.axes[w] * (sw * box.half[w]);
                const Vec3 span = box.axes[axis] * box.half[axis];
                edges.push_back(segment(box.center + side - span, box.center + side + span));
            }
        }
    }
    return edges;
}

/// Two boxes come nearest at an edge of one of them.
Between between(const Volume& a, const Volume& b) {
    if (!a.isBox || !b.isBox) {
        const Separation s = separation(a, b);
        return {s.gap, s.point + s.normal * s.gap, s.point};
    }
    Between nearest{Physics::Unlimited, {}, {}};
    for (const Volume& edge : edgesOf(b)) {
        const Separation s = separation(edge, a);
        if (s.gap < nearest.gap) nearest = {s.gap, s.point, s.point + s.normal * s.gap};
    }
    for (const Volume& edge : edgesOf(a)) {
        const Separation s = separation(edge, b);
        if (s.gap < nearest.gap) nearest = {s.gap, s.point + s.normal * s.gap, s.point};
    }
    return nearest;
}

bool isDrawn(const Object& thing) {
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (renderer->mesh()) return true;
    }
    return false;
}

std::string nameOf(const Object& thing) {
    const Ref<Object> owner = thing.parent();
    return owner && owner->parent() ? owner->name() + "/" + thing.name() : thing.name();
}

// Walking along a wall, a newcomer was held where a pile of sacks stood a little less than his width from it: he saw
// room, went in, and could go on neither way. Two solid things of a map stand either against each other or with room
// for him between them, never with a gap that lets half of him in and not the rest.
TEST(Nooks, NoGapBetweenSolidThingsIsNarrowerThanHimYetWideEnoughToStepInto) {
    Playtest game = Playtest::newGame({.map = 1});
    const float body = 2 * game.player().mController->radius();
    const float StepsInto = body / 2, LetsHimThrough = body + 0.05f, Span = 62, Stop = 24;
    const LayerMask notSolid = Layers::mask({"UI", "player", "ground", "monster", "pets", "roof"});
    std::vector<std::string> gaps;
    for (const int map : {1, 2, 3, 4, 5, 240}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        const float ground = game.position().y, over = ground + game.player().mController->stepOffset;
        std::set<std::string> seen;
        // Objects of the map are there only near him, so he goes round it in steps.
        for (float x = -Span; x <= Span; x += Stop) {
            for (float z = -Span; z <= Span; z += Stop) {
                game.player().setPosAndRotate({x, ground + 30, z}, {});
                game.wait(0.1f);
                PlayerData& player = GameData::inst().playerData;
                player.hp = player.hunger = player.thirsty = 100;
                std::vector<Ref<Collider>> solid;
                for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
                    if (!collider->isLive() || collider->isTrigger() || collider->object().get<CharacterController>() ||
                        (Layers::bit(collider->object().layer()) & notSolid))
                        continue;
                    const Bounds bounds = collider->bounds();
                    if (bounds.max.y < over || bounds.min.y > ground + 1.7f) continue;
                    if (std::abs(bounds.center().x - x) > Stop / 2 + 2 ||
                        std::abs(bounds.center().z - z) > Stop / 2 + 2)
                        continue;
                    solid.push_back(collider);
                }
                for (std::size_t i = 0; i < solid.size(); ++i) {
                    for (std::size_t j = i + 1; j < solid.size(); ++j) {
                        const Collider &a = *solid[i], &b = *solid[j];
                        if (&a.object() == &b.object() || !overlap(grown(a.bounds(), Vec3(body)), b.bounds())) continue;
                        const Between where = between(a.volume(), b.volume());
                        if (where.gap < StepsInto || where.gap >= LetsHimThrough) continue;
                        if (!isDrawn(a.object()) && !isDrawn(b.object())) continue;  // he sees no gap
                        const Vec3 middle = (where.onA + where.onB) / 2.0f, at = a.object().position(),
                                   bt = b.object().position();
                        const std::string found = format(
                            "map {0}: {1:0.00} m between {2} at ({3:0.00}, {4:0.00}) and {5} at ({6:0.00}, "
                            "{7:0.00}), at ({8:0.0}, {9:0.0})",
                            map, where.gap, nameOf(a.object()), at.x, at.z, nameOf(b.object()), bt.x, bt.z, middle.x,
                            middle.z);
                        if (seen.insert(format("{0:0.0} {1:0.0}", middle.x, middle.z)).second) gaps.push_back(found);
                    }
                }
            }
        }
    }
    std::string listed;
    for (const std::string& gap : gaps) listed += "\n" + gap;
    EXPECT_TRUE(gaps.empty()) << listed;
}

// Where something stood a little less than his width from a wall, he walks along the wall past it, the stick pushed
// into the wall at a slant as a thumb does, either way. So he does along the outer side of the sandbags that stand in
// an L beside the outpost's gate, round the L's corner, where a newcomer was held going to the gate.
TEST(Nooks, HeWalksAlongAWallPastWhatStoodALittleTooNearIt) {
    constexpr float Slant = 20, Past = 1;
    const struct {
        const char* name;
        int map;
        Vec2 from, to;  ///< along the wall, beyond either end of what stands there
        Vec2 wall;      ///< the way to the wall
    } walks[] = {
        {"the farm house's front and its sacks", 2, {-11.2f, 2.55f}, {-7.5f, 2.55f}, {0, 1}},
        {"the radio hut's front and its bench", 5, {-14.8f, 28.05f}, {-11.2f, 28.05f}, {0, 1}},
        {"the cabin's west end and its woodpile", 3, {-15.95f, -11.5f}, {-15.95f, -6.6f}, {1, 0}},
        {"the sandbags west of the outpost's gate", 5, {-7.3f, -3.1f}, {-2.8f, -3.1f}, {0, 1}},
        {"the sandbags east of the outpost's gate", 5, {7.3f, -3.1f}, {2.8f, -3.1f}, {0, 1}},
    };
    Playtest game = Playtest::newGame({.map = 1});
    for (const auto& walk : walks) {
        if (walk.map != GameData::inst().playerData.map) game.travelTo(walk.map);
        game.clearCreatures();
        const float ground = game.position().y;
        const Vec3 wall(walk.wall.x, 0, walk.wall.y);
        for (const bool back : {false, true}) {
            const Vec3 from(back ? walk.to.x : walk.from.x, ground, back ? walk.to.y : walk.from.y),
                to(back ? walk.from.x : walk.to.x, ground, back ? walk.from.y : walk.to.y);
            const Vec3 along = normalized(to - from);
            game.teleport(from);
            game.wait(0.2f);
            game.readGuide();
            const Vec3 slant = normalized(along * std::cos(glm::radians(Slant)) + wall * std::sin(glm::radians(Slant)));
            game.steer(slant, glm::length(to - from) / 2 + 1);
            EXPECT_GT(glm::dot(game.position() - from, along), glm::length(to - from) - Past)
                << walk.name << (back ? ", back" : "") << ": held at (" << game.position().x << ", "
                << game.position().z << ")";
        }
    }
}

}  // namespace
}  // namespace test
