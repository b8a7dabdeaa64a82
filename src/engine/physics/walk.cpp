#include "engine/physics/walk.h"

#include <algorithm>

#include "engine/physics/character_controller.h"

namespace engine {

namespace {

constexpr float Skin = CharacterController::Skin;
constexpr float ShortestMove = 1e-5f;
constexpr int MostSlides = 4;
/// How far one move takes a character out of others that it was placed in.
constexpr float LongestPush = 0.05f;

bool shareHeight(const Bounds& a, const Bounds& b) { return a.min.y < b.max.y && a.max.y > b.min.y; }

/// Characters meet as circles on the ground, which is cheap and lets none climb another.
std::optional<Impact> meet(const Volume& capsule, Vec3 direction, float distance, const Volume& other) {
    const Vec3 offset = flat(capsule.center - other.center), heading = flat(direction);
    const float closing = -glm::dot(offset, heading);
    if (closing <= ShortestMove) return {};
    const float reach = capsule.radius + other.radius + Skin, pace = glm::dot(heading, heading);
    const float room = closing * closing - pace * (glm::dot(offset, offset) - reach * reach);
    if (room <= 0) return {};
    const float travelled = std::max((closing - std::sqrt(room)) / pace, 0.0f);
    if (travelled > distance) return {};
    const Vec3 normal = normalized(offset + heading * travelled);
    return Impact{travelled, normal, other.center + normal * other.radius};
}

/// The y of the most level of the faces that meet at a point of a box.
float mostLevelFace(const Volume& box, Vec3 point) {
    constexpr float OnFace = 2e-3f;
    const Vec3 local = (point - box.center) * box.axes;
    float up = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (local[axis] > box.half[axis] - OnFace) up = std::max(up, box.axes[axis].y);
        if (local[axis] < OnFace - box.half[axis]) up = std::max(up, -box.axes[axis].y);
    }
    return up;
}

}  // namespace

Vec3 Walk::run(const Space::Entry& character, Vec3 displacement, const Gait& gait) {
    capsule_ = character.volume;
    extents_ = capsule_.half + capsule_.radius;
    gait_ = gait;
    grounded_ = false;
    touches_.clear();

    gather(character, displacement);
    for (int round = 0; round < MostSlides && leaveScenery(); ++round) gather(character, displacement);

    const Vec3 sideways = flat(displacement) + pushOfCrowd(character);
    goSideways(sideways);
    if (displacement.y > 0) {
        Vec3 rise = Up * displacement.y;
        advance(rise);
    } else {
        descend(-displacement.y, gait.wasGrounded ? std::max({gait.stepOffset, glm::length(sideways), Skin}) : Skin);
    }
    return capsule_.center - character.volume.center;
}

float Walk::feet() const { return capsule_.center.y - extents_.y - Skin; }

void Walk::gather(const Space::Entry& character, Vec3 displacement) {
    const float height = std::abs(displacement.y);
    // A fall may end in a slide to any side.
    const float reach = glm::length(flat(displacement)) + height + LongestPush + Skin;
    const Bounds area = grown(bounds(), {reach, reach + gait_.stepOffset + Skin, reach});

    Space& space = Space::get();
    const LayerMask blockers = space.blockers(character.layer);
    scenery_.clear();
    crowd_.clear();
    for (int number : space.find(area, Space::Solids)) {
        const Space::Entry& entry = space.entry(number);
        if (&entry == &character || !(blockers & Layers::bit(entry.layer)) || !overlap(area, entry.bounds)) continue;
        if (entry.isCharacter) {
            crowd_.push_back(&entry);
        } else if (entry.carrier != character.collider) {
            scenery_.push_back(&entry);
        }
    }
}

bool Walk::leaveScenery() {
    bool pushed = false;
    for (const Space::Entry* entry : scenery_) {
        if (!overlap(bounds(), entry->bounds)) continue;
        const Separation apart = separation(capsule_, entry->volume);
        if (apart.gap >= 0) continue;
        // Straight up out of ground, so that a character placed in a slope keeps its place on the map.
        const bool isGround = apart.normal.y >= gait_.leastUp;
        capsule_.center += (isGround ? Up / apart.normal.y : apart.normal) * (Skin - apart.gap);
        pushed = true;
    }
    return pushed;
}

Vec3 Walk::pushOfCrowd(const Space::Entry& character) const {
    Vec3 push;
    for (const Space::Entry* other : crowd_) {
        const Vec3 offset = flat(capsule_.center - other->volume.center);
        const float reach = capsule_.radius + other->volume.radius;
        if (glm::dot(offset, offset) >= reach * reach || !shareHeight(bounds(), other->bounds)) continue;
        const float apart = glm::length(offset);
        // Those on the very same spot scatter, each its own way.
        const auto angle = static_cast<float>(character.serial % 360);
        const Vec3 away = apart > ShortestMove ? offset / apart : Vec3{std::cos(angle), 0, std::sin(angle)};
        push += away * (reach + Skin - apart);
    }
    const float length = glm::length(push);
    return length > LongestPush ? push * (LongestPush / length) : push;
}

std::optional<Walk::Touch> Walk::probe(Vec3 direction, float distance) const {
    // Half the skin leaves out the level ground that a sideways move only passes over.
    const Bounds way = grown(swept(bounds(), direction * distance), Vec3{Skin / 2});
    std::optional<Touch> nearest;
    const auto keep = [&](const Space::Entry* entry, const std::optional<Impact>& impact) {
        if (!impact || (nearest && impact->distance >= distance)) return;
        nearest = {entry, *impact};
        distance = impact->distance;
    };
    for (const Space::Entry* entry : scenery_) {
        if (overlap(way, entry->bounds)) keep(entry, approach(capsule_, direction, distance, entry->volume, Skin));
    }
    if (direction.x == 0 && direction.z == 0) return nearest;
    for (const Space::Entry* entry : crowd_) {
        if (shareHeight(way, entry->bounds)) keep(entry, meet(capsule_, direction, distance, entry->volume));
    }
    return nearest;
}

/// Moves up to the first obstacle, and leaves in `motion` what remains.
std::optional<Walk::Touch> Walk::advance(Vec3& motion) {
    const float distance = glm::length(motion);
    if (distance < ShortestMove) return {};
    const Vec3 direction = motion / distance;
    const std::optional<Touch> touch = probe(direction, distance);
    const Vec3 done = touch ? direction * touch->impact.distance : motion;
    capsule_.center += done;
    motion -= done;
    if (touch) touches_.push_back(*touch);
    return touch;
}

/// Along walls and up slopes. Answers whether something that may be a step was in the way.
bool Walk::slide(Vec3 motion) {
    const Vec3 wanted = motion;
    Vec3 lastWall;
    bool stumbled = false;
    for (int round = 0; round < MostSlides; ++round) {
        const std::optional<Touch> touch = advance(motion);
        if (!touch) break;
        const Vec3 normal = touch->impact.normal;
        motion.y = 0;
        if (normal.y >= gait_.leastUp) {
            motion.y = -glm::dot(motion, normal) / normal.y;
            continue;
        }
        stumbled |= mayBeStep(*touch->entry);
        const Vec3 wall = normalized(flat(normal));
        motion -= wall * glm::dot(motion, wall);
        const bool cornered = glm::dot(motion, lastWall) < -ShortestMove || glm::dot(motion, wanted) <= 0;
        if (cornered) break;
        lastWall = wall;
    }
    return stumbled;
}

void Walk::goSideways(Vec3 motion) {
    const Vec3 start = capsule_.center;
    if (!slide(motion) || gait_.stepOffset <= 0) return;

    const Vec3 endBelow = std::exchange(capsule_.center, start);
    touchesBelow_.swap(touches_);
    touches_.clear();
    if (climb(motion) && glm::dot(capsule_.center - endBelow, motion) > 0) return;
    capsule_.center = endBelow;
    touches_.swap(touchesBelow_);
}

/// Up, across and down again. Answers whether that ends on a step that is low enough.
bool Walk::climb(Vec3 motion) {
    const float floor = feet();
    const std::optional<Touch> ceiling = probe(Up, gait_.stepOffset);
    const float rise = ceiling ? ceiling->impact.distance : gait_.stepOffset;
    capsule_.center.y += rise;
    slide(motion);
    const std::optional<Touch> landing = probe(-Up, rise + Skin);
    capsule_.center.y -= landing ? landing->impact.distance : rise;
    return !landing || canStandOn(*landing, floor);
}

/// Falls, and clings to ground that lies up to `snap` further down.
void Walk::descend(float fall, float snap) {
    const std::optional<Touch> below = probe(-Up, fall + snap);
    if (below && canStandOn(*below, feet() - below->impact.distance)) {
        capsule_.center.y -= below->impact.distance;
        grounded_ = true;
        if (fall > below->impact.distance) touches_.push_back(*below);
        return;
    }
    Vec3 motion = -Up * fall;
    for (int round = 0; round < MostSlides && !grounded_; ++round) {
        const std::optional<Touch> touch = advance(motion);
        if (!touch) break;
        grounded_ = canStandOn(*touch, feet());
        motion -= touch->impact.normal * glm::dot(motion, touch->impact.normal);
        if (motion.y >= 0) break;
    }
}

bool Walk::mayBeStep(const Space::Entry& obstacle) const {
    constexpr float Upright = 0.9999f;
    const bool isWall = obstacle.volume.isBox && obstacle.volume.axes[1].y > Upright &&
                        obstacle.bounds.max.y > feet() + gait_.stepOffset + Skin;
    return !obstacle.isCharacter && !isWall;
}

/// Gentle ground, or the edge of gentle ground, no more than a step above `feet`.
bool Walk::canStandOn(const Touch& touch, float feet) const {
    constexpr float LeastHold = 0.02f;
    const Impact& impact = touch.impact;
    const float slopeRise = capsule_.radius * (1 - gait_.leastUp);
    if (impact.normal.y < LeastHold || impact.point.y > feet + std::max(gait_.stepOffset, slopeRise) + Skin)
        return false;
    const Volume& ground = touch.entry->volume;
    return impact.normal.y >= gait_.leastUp || (ground.isBox && mostLevelFace(ground, impact.point) >= gait_.leastUp);
}

}  // namespace engine
