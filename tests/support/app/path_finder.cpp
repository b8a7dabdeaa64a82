/*
 * Finds a walkable way for a character by a best-first search over a square grid, with no prepared
 * navigation data. Cells are discovered as the search reaches them: each is probed with a downward
 * ray and two spheres against the live colliders, and the ground height found there is where its
 * neighbours' probes start. The search runs first from the character's own spot, then from up to
 * three shifted ones, and the first way found is returned.
 */
#include "support/app/path_finder.h"

#include <queue>
#include <unordered_set>

#include "engine/physics/physics.h"
#include "world/map/door_control.h"

namespace test {

using namespace engine;

namespace {

constexpr float CellSize = 0.4f, Clearance = 0.08f, LongestDrop = 1;
constexpr float Haste = 1.5f;  // overrates the distance left: a slightly longer way for a much shorter search
constexpr std::size_t MostCells = 250'000;

struct Node {
    glm::ivec2 cell;
    Vec3 place;
    float cost;
    int previous;
};

// Packs a cell into one number: (2, -3) gives 1999997. Keys stay distinct because the cap on nodes
// keeps coordinates far below 500000.
std::int64_t keyOf(glm::ivec2 cell) { return std::int64_t{cell.x} * 1'000'000 + cell.y; }

bool isClear(const CharacterController& walker, Vec3 centre) {
    std::array<Ref<Collider>, 8> buffer;
    const Volume room = Volume::sphere(centre, walker.radius() + Clearance);
    for (const Ref<Collider> other : Physics::overlapAll(room, buffer, AllLayers, Triggers::Ignore)) {
        if (other.get() == &walker) continue;
        // A shut door is opened on the way; what is solid of an open one is its leaf, standing open.
        const Ref<game::DoorControl> door = other->object().getInParents<game::DoorControl>();
        if (!door || door->isOpened()) return false;
    }
    return true;
}

std::vector<Vec3> trace(const std::vector<Node>& nodes, int last) {
    std::vector<Vec3> path;
    // The start node's previous is -1, which ends the walk back.
    for (int at = last; at >= 0; at = nodes[at].previous) path.push_back(nodes[at].place);
    std::ranges::reverse(path);
    return path;
}

std::vector<Vec3> searchFrom(const CharacterController& walker, const Destination& destination, Vec3 start) {
    std::vector<Node> nodes{{{0, 0}, start, 0, -1}};
    std::unordered_set<std::int64_t> seen{0};
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;

    for (open.push({0, 0}); !open.empty() && nodes.size() < MostCells;) {
        const int index = open.top().second;
        open.pop();
        // A copy, because the push_back below can reallocate nodes and leave a reference dangling.
        const Node from = nodes[index];
        if (destination.contains(from.place)) return trace(nodes, index);

        for (int i = 0; i < 9; ++i) {
            // Index 0 gives (-1, -1) and index 8 gives (1, 1); index 4 is the zero step, which is
            // already in seen.
            const glm::ivec2 step{i % 3 - 1, i / 3 - 1};
            if (seen.contains(keyOf(from.cell + step))) continue;
            const Vec3 stride = Vec3(step.x, 0, step.y) * CellSize;
            const std::optional<Vec3> place = footing(walker, from.place + stride);
            // A refused cell is not marked as seen, so another neighbour at a different height may
            // still reach it.
            if (!place) continue;
            const float cost = from.cost + glm::length(stride);
            seen.insert(keyOf(from.cell + step));
            const int added = static_cast<int>(nodes.size());
            nodes.push_back({from.cell + step, *place, cost, index});
            open.push({cost + Haste * glm::length(flat(destination.centre - *place)), added});
        }
    }
    return {};
}

}  // namespace

std::optional<Vec3> footing(const CharacterController& walker, Vec3 place) {
    const auto ground = Physics::raycast(place + Up * walker.stepOffset, -Up, walker.stepOffset + LongestDrop,
                                         AllLayers, Triggers::Ignore);
    if (!ground || angleBetween(ground->normal, Up) > walker.slopeLimit) return {};
    // With radius 0.3, height 1.8 and a step of 0.3, the spheres sit 0.6 and 1.2 above the ground.
    // The lower one's bottom is then at 0.22, so the floor and low ledges do not block.
    const float knees = walker.stepOffset + walker.radius(), chest = walker.height() - 2 * walker.radius();
    if (!isClear(walker, ground->point + Up * knees) || !isClear(walker, ground->point + Up * chest)) return {};
    return ground->point;
}

// The cells run from where he stands, and a gap a little wider than his body may fall between two rows of them:
// from half a cell aside, they pass through it.
std::vector<Vec3> findPath(const CharacterController& walker, const Destination& destination) {
    const Vec3 start = walker.object().position();
    for (const Vec2& aside : {Vec2(0), Vec2(0.5f, 0), Vec2(0, 0.5f), Vec2(0.5f)}) {
        const std::optional<Vec3> from =
            aside == Vec2(0) ? start : footing(walker, start + Vec3(aside.x, 0, aside.y) * CellSize);
        if (!from) continue;
        std::vector<Vec3> path = searchFrom(walker, destination, *from);
        if (path.empty()) continue;
        if (aside != Vec2(0)) path.insert(path.begin(), start);
        return path;
    }
    return {};
}

}  // namespace test
