#include <gmock/gmock.h>

#include <map>
#include <ranges>

#include "core/config/game_config.h"
#include "engine/render/mesh_renderer.h"
#include "fight_test.h"
#include "support/app/drawn_edge.h"
#include "world/creatures/npc_control.h"
#include "world/map/map_object_set.h"
#include "world/map/registry.h"
#include "world/view/camera_control_roll.h"

namespace test::fight {
namespace {

/// Where he walks at something from one side: how far from its pivot he was when its button came up, and where his
/// body came to rest. Both are measured along the way he came, at his middle.
struct Approach {
    float shown = -1, stopped = 0;
    bool shownAtStart = false;
};

/// A stretch of shore, whose water lies toward its +z and more shore to its sides, is met only from the land.
bool isShoreSide(const MapObjInfo& row, Vec3 localWay) {
    constexpr int Shore = 29;
    return row.src == Shore && localWay.z > -0.5f;
}

/// A side of a table row that a map puts against a wall: the box is cut short on that side.
bool isWalled(const MapObjInfo& row, Vec3 way) {
    if (isShoreSide(row, way)) return true;
    const Vec3 centre(row.ccx, 0, row.ccz), half(row.csx / 2, 0, row.csz / 2);
    const float toward = glm::dot(centre, way) + glm::dot(half, glm::abs(way));
    const float away = -glm::dot(centre, way) + glm::dot(half, glm::abs(way));
    if (toward < away - 0.01f) return true;
    // Doors and gates stand in a wall or a fence and are met only from their faces.
    using enum OperationIconType;
    const bool inWall = row.type == door || row.type == mapGate;
    return inWall && std::abs(way.x) > 0.5f;
}

/// A side of a fire's row along which the map lays a seat, whose reach runs on over the seat so that its button comes a
/// step before he stops at the seat (`FireSeats`): away from the map, nothing stops him there short of the ring.
bool isSeatSide(const MapObjInfo& row, Vec3 way) {
    constexpr int Campfire = 10;
    constexpr float RingsReach = 1.6f;
    const Vec3 centre(row.ccx, 0, row.ccz), half(row.csx / 2, 0, row.csz / 2);
    return row.src == Campfire && glm::dot(centre, way) + glm::dot(half, glm::abs(way)) > RingsReach + 0.01f;
}

/// What the player walks through, such as a fishing spot, a gate or a door, answers him on his way and is not held to
/// the nearness of what he stops at.
bool isPassable(OperationIconType type) {
    using enum OperationIconType;
    return type == fishing || type == mapGate || type == door;
}

/// How far before he stops at a thing its button may come up: a short step, alike for every kind. A person, and a
/// trader behind his counter, is talked to from a step or two before him, so his button comes up further out.
constexpr float Step = 0.5f, Far = 0.95f, PlantFar = 1.1f, TalkingDistance = 1.6f;
/// A lamp's switch is on its thin post, which he walks round rather than stops at: its button comes up as he stands
/// beside the post, an arm's length off.
constexpr float BesideAPost = 1.3f;

float farFor(OperationIconType type) {
    using enum OperationIconType;
    return type == lightSwitch ? BesideAPost : type == shop ? TalkingDistance : Far;
}

/// From the camera's side his figure is drawn over what lies a step beyond him, and the button comes that much
/// further out, give or take a frame's walk; `way` is from the thing toward where he comes from.
float drawnAheadFrom(Vec3 way) {
    constexpr float AFrame = 0.05f;
    const Ref<Camera> camera = Camera::main();
    const float towardCamera = camera ? -glm::dot(glm::normalize(flat(camera->object().forward())), way) : 0;
    return towardCamera > 0 ? OperationIconControl::DrawnAhead * towardCamera + AFrame : 0;
}

/// Walks at `point` from `way` for a while, starting `start` metres from the pivot.
Approach walkAt(Playtest& game, const OperationIconControl& point, const Object& thing, Vec3 way, float start) {
    constexpr float Walk = 3;
    const Vec3 centre = thing.position();
    game.player().setPosAndRotate(centre + way * start, toEuler(lookRotation(-way)));
    game.wait(0.3f);
    const auto along = [&] { return glm::dot(flat(game.position() - centre), way); };
    const auto inReach = [&] {
        return std::ranges::any_of(OperationIconControl::enterList,
                                   [&](const auto& one) { return one.get() == &point; });
    };
    Approach approach;
    if (inReach()) approach.shown = along();
    approach.shownAtStart = approach.shown >= 0;
    game.steer(-way, Walk, [&] {
        if (approach.shown < 0 && inReach()) approach.shown = along();
    });
    approach.stopped = along();
    return approach;
}

/// Walks at every kind of usable thing from its sides, as a player comes at it, and notes the sides where its button
/// comes up less than a step before he stops, or much further out than that.
class Reach : public FightTest {
protected:
    /// A copy of every distinct kind of table row of the shipped maps, by its template and its box.
    static std::vector<MapObjInfo> shippedRows() {
        std::map<std::tuple<int, float, float, float, float>, MapObjInfo> distinct;
        for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
            if (row.type == OperationIconType::hideDoor) continue;
            distinct.try_emplace({row.src, row.ccx, row.ccz, row.csx, row.csz}, row);
        }
        auto rows = std::views::values(distinct);
        return {rows.begin(), rows.end()};
    }

    void check(const std::string& name, const OperationIconControl& point, const Object& thing,
               const std::function<bool(Vec3)>& walled, float start, bool passable = false, float far = Far) {
        // Then at its corners: the view looks along the diagonal, so a stick pushed up the screen takes him there.
        for (const float angle : {0, 90, 180, 270, 45, 135, 225, 315}) {
            const bool atCorner = static_cast<int>(angle) % 90 != 0;
            const Vec3 way = turnAbout(Up, angle) * thing.forward();
            if (walled(glm::round(glm::inverse(thing.rotation()) * way))) continue;
            const Approach approach = walkAt(game, point, thing, way, start);
            // A player stops where he meets what he sees, or earlier where something he does not see stops him.
            const float radius = game.player().mController->radius();
            const float edge = drawnReach(thing, thing.position(), way) + radius;
            const float stop = std::max(approach.stopped, edge);
            const std::string side =
                fmt::format("{} from {}°: drawn to {:.2f} m, button at {:.2f} m, stopped at {:.2f} m", name,
                            static_cast<int>(angle), edge - radius, approach.shown, approach.stopped);
            // What he walks through, such as a fishing spot or an open gate, need only have shown on the way.
            const bool walkedOver = passable && approach.stopped < 0;
            // At the corner of a box he glides off it and round it, and its button came on his way.
            const bool glidedRound = atCorner && approach.stopped < 0;
            if (approach.shown < 0 || (!walkedOver && !glidedRound && approach.shown - stop < Step))
                shortOnes.push_back(side);
            // A square reach lies further out toward its corners than toward its sides. A fire's stays square all the
            // same: its seats stand along the sides of its reach, and their ends, where he meets them coming at a
            // corner, are in its corners (`SeatedFire`).
            if (!passable && !atCorner && approach.shown - stop > far + drawnAheadFrom(way)) farOnes.push_back(side);
        }
    }

    std::vector<std::string> shortOnes, farOnes;
};

TEST_F(Reach, EveryUsableThingShowsItsButtonAStepBeforeThePlayerStopsAtIt) {
    goToOpenGround(16);
    const Vec3 ground = game.position() + game.player().object().forward() * 8.f;

    for (const MapObjInfo& shipped : shippedRows()) {
        MapObjInfo row = shipped;
        std::tie(row.x, row.y, row.z) = std::tuple(ground.x, ground.y, ground.z);
        row.ry = 0;
        MapObjectSetObj entry(row);
        entry.load();
        ASSERT_TRUE(entry.object()) << row.src;
        game.wait(0.2f);
        const Ref<OperationIconControl> point = entry.object()->get<OperationIconControl>();
        ASSERT_TRUE(point);
        const float start = std::max(row.csx, row.csz) / 2 + glm::length(Vec2(row.ccx, row.ccz)) + 1.5f;
        check(
            fmt::format("obj{} (row {})", row.src, row.id), *point, *entry.object(),
            [&](Vec3 way) { return isWalled(row, way) || isSeatSide(row, way); }, start, isPassable(row.type),
            farFor(row.type));
        entry.unload();
        game.wait(0.2f);
    }

    // Plants: he walks in among their leaves, but stops where he sees them. A plant's reach is round and its leaves
    // are drawn at random, so on a thin side its button comes further out than a box's. Fallen branches lie long and
    // low and are left out, as in `ReachAllRound`: a round reach that comes a step from their long ends comes much
    // further than that from their sides.
    for (const int kind : {401, 402, 403, 404, 406}) {
        // The same draw of leaves each time, whatever the walks before took.
        Random::seed(kind);
        const Ref<MonsterBase> plant = Monster::create(kind, ground, {});
        game.wait(0.5f);
        const Ref<OperationIconControl> point = plant->object().getInChildren<OperationIconControl>();
        ASSERT_TRUE(point) << kind;
        check(
            fmt::format("mon{}", kind), *point, plant->object(), [](Vec3) { return false; }, 3, false, PlantFar);
        engine::destroy(Ref<Object>(plant->object()));
        game.wait(0.2f);
    }
    // What is left of a rock or a scrap heap once it is broken: he walks over the rubble.
    for (const int kind : {502, 503}) {
        const Ref<MonsterBase> felled = Monster::create(kind, ground, {});
        game.wait(0.5f);
        felled->kill();
        game.waitFor("what it leaves", [&] { return bool(felled->object().getInChildren<OperationIconControl>()); });
        const Ref<OperationIconControl> point = felled->object().getInChildren<OperationIconControl>();
        check(
            fmt::format("mon{} broken", kind), *point, felled->object(), [](Vec3) { return false; }, 3, true);
        engine::destroy(Ref<Object>(felled->object()));
        game.wait(0.2f);
    }
    // People: he stops at their bodies and talks to them from a step before them.
    for (int id = 0; GameConfig::getNpcInfo(id); ++id) {
        const Ref<NPCControl> person = NPCControl::create(id, ground, {});
        ASSERT_TRUE(person) << id;
        person->moveSpeed = 0;
        game.wait(0.5f);
        const Ref<OperationIconControl> point = person->object().getInChildren<OperationIconControl>();
        ASSERT_TRUE(point) << id;
        check(
            fmt::format("npc{}", id), *point, person->object(), [](Vec3) { return false; }, 3, false, TalkingDistance);
        engine::destroy(Ref<Object>(person->object()));
        game.wait(0.2f);
    }
    EXPECT_TRUE(shortOnes.empty()) << fmt::format("{}", fmt::join(shortOnes, "\n"));
    EXPECT_TRUE(farOnes.empty()) << fmt::format("{}", fmt::join(farOnes, "\n"));
}

/// Walks at every usable row where the map puts it, from each side where he can stand, and notes the sides where its
/// button comes up less than a step before he stops at it, or much further out. A use area cut short on one side keeps
/// the button from showing through the wall that the map puts there; a side counts as walled only where something
/// else stops him short of the thing.
class ReachInPlace : public testing::TestWithParam<int> {
protected:
    static constexpr float Slack = 0.3f;

    /// The live interaction point of that row, once the player is near enough for it to be loaded.
    Ref<OperationIconControl> pointOf(const MapObjInfo& row) {
        const Vec3 site(row.x, row.y, row.z);
        game.player().setPosAndRotate(site + Vec3(0, 0, 6), {});
        game.wait(1);
        for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
            if (point && point->id == row.id) return point;
        }
        return nullptr;
    }

    /// Whether something other than `thing` stands right ahead of the player, toward `ahead`.
    bool blockedByOther(const Object& thing, Vec3 ahead) {
        const float radius = game.player().mController->radius();
        const auto hit =
            Physics::raycast(game.position() + Up, ahead, radius + 0.3f, ~Layers::mask({"player"}), Triggers::Ignore);
        return hit && !isPartOf(hit->object(), thing);
    }

    /// Whether something other than `thing` stands on the way out from its face toward `way`, within `distance`, as
    /// a wall that a spot out there lies beyond.
    static bool walledOff(const Object& thing, Vec3 way, float face, float distance) {
        for (const float height : {0.3f, 1.0f}) {
            const Vec3 from = thing.position() + way * face + Up * height;
            std::array<Hit, 8> hits;
            for (const Hit& hit :
                 Physics::raycastAll(from, way, distance, hits, ~Layers::mask({"player"}), Triggers::Ignore)) {
                if (!isPartOf(hit.object(), thing)) return true;
            }
        }
        return false;
    }

    static bool isPartOf(const Object& part, const Object& thing) {
        for (const Object* one = &part; one; one = one->parent().get()) {
            if (one == &thing) return true;
        }
        return false;
    }

    Playtest game = Playtest::newGame({.map = Camp});
    std::vector<std::string> shortOnes, farOnes;
};

TEST_P(ReachInPlace, EveryUsableThingShowsItsButtonAStepFromEverySideWhereThePlayerStandsAgainstIt) {
    if (GetParam() != Camp) game.travelTo(GetParam());
    GameData::inst().lockAllItem(false);
    game.clearCreatures();
    int checked = 0;
    for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
        if (row.mapsrc != GetParam() || row.type == OperationIconType::hideDoor) continue;
        // What the story shows later takes the place of something checked here, with its shape and reach.
        if (row.state == OPIconData::RemovedState) continue;
        // A way out is walked through, not stopped at: its reach runs on beyond it to the edge of the map.
        const bool cutShort = !isPassable(row.type) && (row.ccx != 0 || row.ccz != 0);
        if (!cutShort && isPassable(row.type)) continue;
        const Ref<OperationIconControl> point = pointOf(row);
        ASSERT_TRUE(point) << row.id;
        const Object& thing = point->object();
        const float radius = game.player().mController->radius();
        for (float angle = 0; angle < 360; angle += 90) {
            const Vec3 way = turnAbout(Up, angle) * thing.forward();
            if (isShoreSide(row, glm::round(glm::inverse(thing.rotation()) * way))) continue;
            const float edge = drawnReach(thing, thing.position(), way) + radius;
            // He comes at it from a few steps off, or from as near as he can stand where something else stands close
            // before it: the toolbox by the town's kiosk has its front 1.8 m from the kiosk's wall, and a walk from
            // 2 m out began on the wall's far side, which stopped him 1.93 m off the box.
            const auto standsAt = [&](float start) {
                const Vec3 spot = thing.position() + way * start;
                game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
                game.wait(0.3f);
                return glm::length(game.position() - spot) <= Slack &&
                       !walledOff(thing, way, edge - radius, start - edge + 2 * radius);
            };
            const auto starts = {edge + 1.5f, edge + 1, edge + 0.6f};
            const auto start = std::ranges::find_if(starts, standsAt);
            // Where he cannot stand, no player comes from that side.
            if (start == starts.end()) continue;
            const Approach approach = walkAt(game, *point, thing, way, *start);
            if (approach.stopped > edge + Slack && blockedByOther(thing, -way)) continue;
            // Something low on that side turned him aside, so no player comes straight at it from there.
            const Vec3 offset = flat(game.position() - thing.position());
            if (glm::length(offset - way * glm::dot(offset, way)) > Slack) continue;
            ++checked;
            const float stop = std::max(approach.stopped, edge);
            const std::string side =
                fmt::format("row {} (obj{}) from {}°: drawn to {:.2f} m, button at {:.2f} m, stopped at {:.2f} m",
                            row.id, row.src, static_cast<int>(angle), edge - radius, approach.shown, approach.stopped);
            if (approach.shown < 0 || (cutShort && approach.shown - stop < Step)) shortOnes.push_back(side);
            // Where he can stand only a short step before it, its button may be up as he stands there.
            const bool measured = !approach.shownAtStart || start == starts.begin();
            if (!isPassable(row.type) && measured && approach.shown - stop > farFor(row.type) + drawnAheadFrom(way))
                farOnes.push_back(side);
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_THAT(shortOnes, testing::IsEmpty());
    EXPECT_THAT(farOnes, testing::IsEmpty());
}

/// What the drawn object covers of the ground, up to a man's height above its foot: the outline round its corners.
std::vector<Vec2> footprint(const Object& thing) {
    std::vector<Vec2> corners;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh() || !renderer->isEnabled()) continue;
        for (const auto& piece : renderer->mesh()->parts()) {
            for (const auto& vertex : piece.vertices) {
                const Vec3 at = renderer->object().toWorld(vertex.position);
                if (at.y - thing.position().y < 1.8f) corners.emplace_back(at.x, at.z);
            }
        }
    }
    if (corners.size() < 3) return corners;
    std::ranges::sort(corners, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> hull(2 * corners.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    for (std::size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

/// How far a point lies outside an outline; 0 inside it.
float outside(const std::vector<Vec2>& outline, Vec2 point) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = true;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()], edge = b - a;
        const float along = std::clamp(glm::dot(point - a, edge) / glm::dot(edge, edge), 0.f, 1.f);
        nearest = std::min(nearest, glm::length(point - (a + edge * along)));
        inside = inside && edge.x * (point.y - a.y) - edge.y * (point.x - a.x) >= 0;
    }
    return inside ? 0 : nearest;
}

/// Where a man whose middle is `distance` from the drawn object stands, out from its pivot toward `way`.
Vec3 standingOff(const Object& thing, const std::vector<Vec2>& outline, Vec3 way, float distance) {
    float inner = 0, outer = drawnReach(thing, thing.position(), way) + distance;
    for (int step = 0; step < 16; ++step) {
        const float middle = (inner + outer) / 2;
        const Vec3 at = thing.position() + way * middle;
        (outside(outline, {at.x, at.z}) < distance ? inner : outer) = middle;
    }
    return thing.position() + way * outer;
}

// All round its drawn shape, not only before the middles of its sides: a player who stands against a long thing at its
// end or its corner, or a short step back from it, is as near it as one before its middle.
TEST_P(ReachInPlace, EveryUsableThingAnswersAPlayerAgainstItOrAStepFromItAllRound) {
    if (GetParam() != Camp) game.travelTo(GetParam());
    GameData::inst().lockAllItem(false);
    game.clearCreatures();
    constexpr float Against = 0.05f, ShortStep = 0.45f;
    int checked = 0;
    for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
        if (row.mapsrc != GetParam() || row.type == OperationIconType::hideDoor) continue;
        if (row.state == OPIconData::RemovedState || isPassable(row.type)) continue;
        const Ref<OperationIconControl> point = pointOf(row);
        ASSERT_TRUE(point) << row.id;
        const Object& thing = point->object();
        const float radius = game.player().mController->radius();
        const std::vector<Vec2> outline = footprint(thing);
        for (float angle = 0; angle < 360; angle += 22.5f) {
            const Vec3 way = turnAbout(Up, angle) * thing.forward();
            if (isShoreSide(row, glm::round(glm::inverse(thing.rotation()) * way))) continue;
            for (const float gap : {Against, ShortStep}) {
                const Vec3 spot = standingOff(thing, outline, way, radius + gap);
                game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
                game.wait(0.3f);
                // Where he cannot stand, or something else stands between him and it, no player comes from there.
                if (glm::length(flat(game.position() - spot)) > Slack || blockedByOther(thing, -way)) continue;
                ++checked;
                const bool inReach = std::ranges::any_of(OperationIconControl::enterList,
                                                         [&](const auto& one) { return one.get() == point.get(); });
                if (inReach) continue;
                const Vec3 local = glm::inverse(thing.rotation()) * flat(spot - thing.position());
                shortOnes.push_back(
                    fmt::format("row {} (obj{}) from {}°, {:.2f} m from what is drawn, at {:.2f}, {:.2f}", row.id,
                                row.src, angle, gap, local.x, local.z));
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_THAT(shortOnes, testing::IsEmpty());
}

// Every new game on the camp sends a newcomer to its fire first, and the logs round a fire are seats for sitting at it:
// a player who walks straight at it by the stick, from any side where he can stand, meets its button on his way,
// whatever he meets there, and it opens the save panel.
class SeatedFire : public testing::TestWithParam<int> {
protected:
    /// On the fire's map, beside it, with nothing about that bites.
    void SetUp() override {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(GetParam());
        if (row.mapsrc != Camp) game.travelTo(row.mapsrc);
        game.clearCreatures();
        site = {row.x, row.y, row.z};
        game.teleport(site + Vec3(0, 0, 6));
        game.wait(1);
        fire = findLive(OperationIconControl::mInstances, GetParam());
        ASSERT_TRUE(fire);
    }

    Playtest game = Playtest::newGame({.map = Camp});
    Vec3 site;
    Ref<OperationIconControl> fire;
};

TEST_P(SeatedFire, AnswersAPlayerWhoWalksStraightAtItFromEverySide) {
    constexpr float Start = 4.5f, Slack = 0.3f, Walk = 4;
    const auto inReach = [&] { return std::ranges::count(OperationIconControl::enterList, fire) > 0; };
    std::vector<std::string> missed;
    for (int angle = 0; angle < 360; angle += 15) {
        const Vec3 way = turnAbout(Up, static_cast<float>(angle)) * Forward;
        const Vec3 spot = site + way * Start;
        game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
        game.wait(0.3f);
        // The yard round it is open: a player comes at it from every side.
        if (glm::length(flat(game.position() - spot)) > Slack) {
            missed.push_back(fmt::format("from {}°: no room to stand {} m out", angle, Start));
            continue;
        }
        const Approach approach = walkAt(game, *fire, fire->object(), way, Start);
        if (approach.shown < 0) {
            missed.push_back(fmt::format("from {}°: no button, stopped {:.2f} m out, at {:.2f}, {:.2f}", angle,
                                         approach.stopped, game.position().x, game.position().z));
            continue;
        }
        // Again, letting go of the stick as the button comes up, and tapping it.
        game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
        game.wait(0.3f);
        game.steerUntil(-way, inReach, Walk);
        game.use(fire->object());
        game.waitForPanel(UIPanelType::Save);
        game.tap("btn_return");
        game.wait(0.3f);
    }
    EXPECT_THAT(missed, testing::IsEmpty());
}

// Not only at its middle: a player who comes by the stick along a line beside it meets the end of a seat or its side,
// or glides along it to the stones, and wherever he comes to rest against the seat or the ring he has its button.
TEST_P(SeatedFire, AnswersAPlayerWhoComesToRestAgainstItsSeatsOrItsRing) {
    constexpr float Start = 4.5f, Walk = 4, Touching = 0.1f;
    const float radius = game.player().mController->radius();
    std::vector<std::string> missed;
    int rested = 0;
    for (int angle = 0; angle < 360; angle += 45) {
        const Vec3 way = turnAbout(Up, static_cast<float>(angle)) * Forward, aside = glm::cross(Up, way);
        for (const float beside : {-1.5f, -1.f, -0.5f, 0.5f, 1.f, 1.5f}) {
            const Vec3 spot = site + way * Start + aside * beside;
            game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
            game.wait(0.3f);
            if (glm::length(flat(game.position() - spot)) > 0.3f) continue;
            game.steer(-way, Walk);
            // Only where he rests against the fire or a seat: beside it, he walks on past.
            const auto hit = Physics::cast(Volume::sphere(game.position() + Up * 0.4f, radius), -way, Touching,
                                           ~Layers::mask({"player"}), Triggers::Ignore);
            if (!hit || glm::length(flat(game.position() - site)) > Start) continue;
            ++rested;
            if (std::ranges::count(OperationIconControl::enterList, fire) > 0) continue;
            const Vec3 at = flat(game.position() - site);
            missed.push_back(
                fmt::format("from {}°, {} m aside: at rest {:.2f} m from it, at {:.2f}, {:.2f}, against {}", angle,
                            beside, glm::length(at), at.x, at.z, hit->object().name()));
        }
    }
    EXPECT_GT(rested, 0);
    EXPECT_TRUE(missed.empty()) << fmt::format("{}", fmt::join(missed, "\n"));
}

// A customer walks up to a stall from the front and stops where he can look over the wares, a step back from the
// counter: the camera above shows him at the counter from there, so that is where he wants the trader's button.
TEST(Trader, AnswersACustomerWhoWalksUpToTheFrontOfHisCounter) {
    Playtest game = Playtest::newGame({.map = Camp});
    GameData::inst().lockAllItem(false);
    constexpr float StepBack = 1;
    int checked = 0;
    for (const int map : {Camp, Town}) {
        if (map != Camp) game.travelTo(map);
        game.clearCreatures();
        for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
            if (row.mapsrc != map || row.type != OperationIconType::shop) continue;
            const Vec3 site(row.x, row.y, row.z);
            game.teleport(site + Vec3(0, 0, 6));
            game.wait(1);
            // The list of points changes as the objects about him load, so the point is held, not its place there.
            const auto found = std::ranges::find_if(OperationIconControl::mInstances,
                                                    [&](const auto& point) { return point && point->id == row.id; });
            ASSERT_NE(found, OperationIconControl::mInstances.end()) << row.id;
            const Ref<OperationIconControl> trader = *found;
            const Object& stall = trader->object();
            // The trader faces his customers across the counter.
            const Vec3 front = flat(stall.rotation() * Vec3(0, 0, -1));
            const float counter = drawnReach(stall, stall.position(), front);
            const float radius = game.player().mController->radius();
            game.teleport(stall.position() + front * (counter + 5));
            game.player().setPosAndRotate(game.position(), toEuler(lookRotation(-front)));
            game.wait(0.5f);
            const auto gap = [&] {
                return glm::dot(flat(game.position() - stall.position()), front) - counter - radius;
            };
            game.steerUntil(-front, [&] { return gap() < StepBack; });
            game.wait(0.5f);
            ++checked;
            const bool offered = std::ranges::count(OperationIconControl::enterList, trader) > 0;
            EXPECT_TRUE(offered) << "row " << row.id << ": " << fmt::format("{:.2f}", gap())
                                 << " m before the counter, nothing offered";
            if (!offered) continue;
            game.useNearest();
            game.waitForPanel(UIPanelType::Shop);
            game.tap("btn_return");
            game.wait(0.5f);
        }
    }
    EXPECT_EQ(checked, 2);
}

// The measure of what is drawn, on which the walks above rest: a crate is as wide from behind as from the front,
// however the map turns it. The training's crate stands turned by 30 degrees, and a line that ran along the face of one
// of its posts met it as if edge-on anywhere along it: it seemed drawn 0.65 m out behind, not 0.44 m, and so its button
// short.
TEST(DrawnReach, OfACrateIsAlikeFromOppositeSidesWhateverItsTurn) {
    constexpr int TrainingCrate = 2001;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(2);
    game.clearCreatures();
    const MapObjInfo& row = *GameConfig::getMapObjInfo(TrainingCrate);
    game.teleport(Vec3(row.x, row.y, row.z) + Vec3(0, 0, 6));
    game.wait(1);
    const auto found = std::ranges::find_if(OperationIconControl::mInstances,
                                            [&](const auto& point) { return point && point->id == row.id; });
    ASSERT_NE(found, OperationIconControl::mInstances.end());
    Object& crate = (*found)->object();
    for (const float turn : {row.ry, 0.f, 45.f, 60.f}) {
        crate.setRotation(turnAbout(Up, turn));
        for (float angle = 0; angle < 180; angle += 22.5f) {
            const Vec3 way = turnAbout(Up, angle) * crate.forward(),
                       back = turnAbout(Up, angle + 180) * crate.forward();
            EXPECT_NEAR(drawnReach(crate, crate.position(), way), drawnReach(crate, crate.position(), back), 0.02f)
                << "turned by " << turn << ", from " << angle << " and " << angle + 180 << " degrees";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachFire, SeatedFire, testing::Values(1001, 2003, 3001, 3040),
                         [](const auto& test) { return fmt::format("Row{}", test.param); });
INSTANTIATE_TEST_SUITE_P(EachMap, ReachInPlace, testing::Values(Camp, 2, Woods, Town, 5, 240),
                         [](const auto& test) { return fmt::format("Map{}", test.param); });

/// Walks in by the stick at what the player gathers and uses, from its sides and its corners, and notes how near what
/// is drawn he has come when its button shows. A player who stands beside a thing expects its button within about an
/// arm's length of it, whichever side he comes from. A plant is low: the camera looks down across the ground, so one
/// beyond him on the screen looks nearer than it is and his body hides its foot, and he expects to pick it from a
/// little further off than he can stand from furniture, which he walks up to. Where he is noted, he has walked on for
/// up to a frame since the button showed, about 0.05 m.
class ReachAllRound : public Reach {
protected:
    static constexpr float ArmsLength = 0.55f, HalfAMetre = 0.5f;

    void walkRound(const std::string& name, const OperationIconControl& point, const Object& thing,
                   const std::function<bool(Vec3)>& walled, float least) {
        const float radius = game.player().mController->radius();
        const std::vector<Vec2> outline = footprint(thing);
        for (float angle = 0; angle < 360; angle += 22.5f) {
            const Vec3 way = turnAbout(Up, angle) * thing.forward();
            if (walled(glm::round(glm::inverse(thing.rotation()) * way))) continue;
            const Vec3 start = standingOff(thing, outline, way, radius + 2);
            // The walk round is long: he is kept in health, and whatever came at him is sent away.
            data.playerData.hp = data.attrib.maxhp;
            game.player().setPosAndRotate(start, toEuler(lookRotation(-way)));
            game.wait(0.3f);
            const auto gap = [&] { return outside(outline, {game.position().x, game.position().z}) - radius; };
            float shown = -1, last = gap();
            int still = 0;
            // He walks on until the button shows, or until something stops him.
            game.steerUntil(-way, [&] {
                const bool inReach = std::ranges::count(OperationIconControl::enterList, &point,
                                                        [](const auto& one) { return one.get(); }) > 0;
                if (inReach) shown = gap();
                still = last - gap() < 0.001f ? still + 1 : 0;
                last = gap();
                return inReach || still > 10;
            });
            nearest[name] = std::min(nearest.contains(name) ? nearest[name] : 9.f, shown);
            if (shown < least)
                shortOnes.push_back(fmt::format("{} from {}°: button {:.2f} m from what is drawn, stopped at {:.2f} m",
                                                name, angle, shown, gap()));
        }
    }

    std::map<std::string, float> nearest;
};

TEST_F(ReachAllRound, WhatIsGatheredOrUsedShowsItsButtonAnArmsLengthFromWhatIsDrawn) {
    goToOpenGround(16);
    const Vec3 ground = game.position() + game.player().object().forward() * 8.f;
    using enum OperationIconType;
    for (const MapObjInfo& shipped : shippedRows()) {
        // A box cut short on a side stands against a wall there, and a lamp's switch is on a post that he walks
        // round: where the map puts them, other tests walk at them.
        const bool cutShort = shipped.ccx != 0 || shipped.ccz != 0;
        if (isPassable(shipped.type) || cutShort || shipped.type == lightSwitch) continue;
        MapObjInfo row = shipped;
        std::tie(row.x, row.y, row.z) = std::tuple(ground.x, ground.y, ground.z);
        row.ry = 0;
        game.clearCreatures();
        MapObjectSetObj entry(row);
        entry.load();
        game.wait(0.2f);
        const Ref<OperationIconControl> point = entry.object()->get<OperationIconControl>();
        ASSERT_TRUE(point) << row.src;
        walkRound(
            fmt::format("obj{} (row {})", row.src, row.id), *point, *entry.object(),
            [&](Vec3 way) { return isWalled(row, way); }, HalfAMetre);
        entry.unload();
        game.wait(0.2f);
    }
    // Fallen branches lie long and low, and are left out: a round reach that comes an arm's length from their ends
    // comes much further than that from their sides.
    for (const int kind : {401, 402, 403, 404, 406}) {
        game.clearCreatures();
        const Ref<MonsterBase> plant = Monster::create(kind, ground, {});
        game.wait(0.5f);
        const Ref<OperationIconControl> point = plant->object().getInChildren<OperationIconControl>();
        ASSERT_TRUE(point) << kind;
        walkRound(
            fmt::format("mon{}", kind), *point, plant->object(), [](Vec3) { return false; }, ArmsLength);
        engine::destroy(Ref<Object>(plant->object()));
        game.wait(0.2f);
    }
    for (const auto& [name, gap] : nearest) fmt::print("nearest of {}: {:.2f} m\n", name, gap);
    EXPECT_TRUE(shortOnes.empty()) << fmt::format("{}", fmt::join(shortOnes, "\n"));
}

/// Whether something other than `thing` stands between it and `spot`, at a man's knees or his chest.
bool walledFrom(const Object& thing, Vec3 spot) {
    for (const float height : {0.5f, 1.3f}) {
        const auto hit = Physics::linecast(spot + Up * height, thing.position() + Up * height,
                                           ~Layers::mask({"player", "ground"}), Triggers::Ignore);
        if (!hit) continue;
        bool own = false;
        for (const Object* one = &hit->object(); one; one = one->parent().get()) own = own || one == &thing;
        if (!own) return true;
    }
    return false;
}

/// The camera looks down at him from behind, so from its side his figure is drawn over what lies a step beyond his
/// feet: where his head is drawn over a thing, he looks as if he stood against it, and its button is up.
/// Newcomers met it at the outpost's fire, the camp's well and workbench and the clinic's cabinets, coming from the
/// camera's side straight or aslant; the view turned by a quarter finds the same.
TEST(DrawnAgainst, WhatHisFigureIsDrawnOverFromTheCamerasSideAnswersHim) {
    constexpr float Start = 4, Head = 1.7f, Slack = 0.05f, Walk = 4;
    constexpr int Outpost = 5;
    const struct { int map, row; } cases[] = {{Camp, 1022}, {Camp, 1002}, {Outpost, 5007}, {Town, 4020}, {Town, 4021}};
    Playtest game = Playtest::newGame({.map = Camp});
    GameData::inst().lockAllItem(false);
    std::vector<std::string> late;
    int checked = 0, current = Camp;
    for (const auto& [map, id] : cases) {
        if (map != current) game.travelTo(current = map);
        game.clearCreatures();
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        ASSERT_EQ(row.mapsrc, map) << id;
        const Vec3 site(row.x, row.y, row.z);
        Object& rig = CameraControlRoll::inst()->object();
        const Quat home = rig.rotation();
        for (const float turn : {0.f, 90.f}) {
            rig.setRotation(turnAbout(Up, turn) * home);
            game.teleport(site - flat(rig.forward()) * 6.f);
            game.wait(1);
            const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, id);
            ASSERT_TRUE(point) << id;
            const Object& thing = point->object();
            for (const float aslant : {0.f, -45.f, 45.f}) {
                const Vec3 toCamera = glm::normalize(-flat(Camera::main()->object().forward()));
                const Vec3 way = turnAbout(Up, aslant) * toCamera;
                const Vec3 spot = site + way * Start;
                game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
                game.wait(0.3f);
                // Where something stands on that side, or a wall between, no player comes from there.
                if (glm::length(flat(game.position() - spot)) > 0.3f || walledFrom(thing, spot)) continue;
                const auto along = [&] { return glm::dot(flat(game.position() - site), way); };
                const auto inReach = [&] { return std::ranges::count(OperationIconControl::enterList, point) > 0; };
                const auto drawnOver = [&] {
                    const Vec3 eye = Camera::main()->object().position();
                    const Vec3 head = game.position() + Up * Head;
                    return drawnAlong(thing, head, glm::normalize(head - eye)).has_value();
                };
                float against = -1, shown = -1;
                game.steer(-way, Walk, [&] {
                    if (against < 0 && drawnOver()) against = along();
                    if (shown < 0 && inReach()) shown = along();
                });
                if (against < 0) continue;
                ++checked;
                if (shown < against - Slack)
                    late.push_back(
                        fmt::format("row {} from {}° off the camera's side, the view turned {}°: drawn "
                                    "against it {:.2f} m from its middle, button at {:.2f} m",
                                    id, aslant, turn, against, shown));
            }
        }
        rig.setRotation(home);
    }
    EXPECT_GE(checked, 10);
    EXPECT_THAT(late, testing::IsEmpty());
}

/// Where his body is in the reach of one thing, his figure drawn over another beyond it brings no second button: about
/// every fire, bench and well of every map, wherever two buttons show, his body is in the reach of each, as it was
/// before his figure was drawn out.
TEST(DrawnAgainst, BringsNoButtonBesideAnotherWhereNoneWas) {
    constexpr float Around = 3, Step = 0.5f;
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    GameData::inst().lockAllItem(false);
    const Collider& body = *game.player().mController;
    const auto reachedByHisBody = [&](const OperationIconControl& point) {
        std::array<Ref<Collider>, 8> buffer;
        return std::ranges::count(Physics::overlapAll(body.volume(), buffer, Physics::defaultMask(), Triggers::Hit),
                                  point.reach()) > 0;
    };
    using enum OperationIconType;
    std::vector<std::string> crowded;
    int current = Camp, spots = 0;
    for (const int map : {1, 2, 3, 4, 5, 240}) {
        if (map != current) game.travelTo(current = map);
        game.clearCreatures();
        for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
            if (row.mapsrc != map || (row.type != save && row.type != make && row.type != well)) continue;
            const Vec3 site(row.x, row.y, row.z);
            game.teleport(site + Vec3(0, 0, 5));
            game.wait(1);
            for (float x = -Around; x <= Around; x += Step) {
                for (float z = -Around; z <= Around; z += Step) {
                    const Vec3 spot = site + Vec3(x, 0, z);
                    game.player().setPosAndRotate(spot, {});
                    runFrames(3);
                    if (glm::length(flat(game.position() - spot)) > 0.05f) continue;
                    std::vector<Ref<OperationIconControl>> shown;
                    std::ranges::copy_if(OperationIconControl::enterList, std::back_inserter(shown),
                                         [](const auto& point) { return point && point->type != pet; });
                    ++spots;
                    if (shown.size() < 2) continue;
                    for (const Ref<OperationIconControl>& point : shown) {
                        if (!reachedByHisBody(*point))
                            crowded.push_back(fmt::format("by row {} at {:.1f}, {:.1f}: row {} beside another", row.id,
                                                          x, z, point->id));
                    }
                }
            }
        }
    }
    EXPECT_GT(spots, 1000);
    EXPECT_THAT(crowded, testing::IsEmpty());
}

}  // namespace
}  // namespace test::fight
