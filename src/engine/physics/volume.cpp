#include "engine/physics/volume.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float Tiny = 1e-6f;
/// How near counts as touching. Positions a few hundred units from the origin are not much more exact.
constexpr float Tolerance = 2e-4f;
/// A direction that closes a gap by less than this per unit runs along the surface.
constexpr float Grazing = 1e-4f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

Vec3 toLocal(const Volume& volume, Vec3 direction) { return direction * volume.axes; }
Vec3 halfSegment(const Volume& round) { return round.axes[1] * round.half.y; }
Vec3 outside(Vec3 point, Vec3 half) { return point - glm::clamp(point, -half, half); }

Vec3 nearestInBox(const Volume& box, Vec3 point) {
    return box.center + box.axes * glm::clamp(toLocal(box, point - box.center), -box.half, box.half);
}

/// The t in 0..1 at which `start + t * span` is nearest to a box about the origin. The slope of the squared
/// distance only rises, and is linear between the planes of the faces.
float nearestAlong(Vec3 start, Vec3 span, Vec3 half) {
    const auto slopeAt = [&](float t) { return glm::dot(outside(start + span * t, half), span); };
    float low = 0, lowSlope = slopeAt(0);
    if (lowSlope >= -Tiny) return 0;
    float high = 1, highSlope = slopeAt(1);
    if (highSlope < 0) return 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(span[axis]) < Tiny) continue;
        for (float face : {-half[axis], half[axis]}) {
            const float t = (face - start[axis]) / span[axis];
            if (t <= low || t >= high) continue;
            const float slope = slopeAt(t);
            (slope < 0 ? low : high) = t;
            (slope < 0 ? lowSlope : highSlope) = slope;
        }
    }
    return low + (high - low) * lowSlope / (lowSlope - highSlope);
}

Separation roundToBox(const Volume& round, const Volume& box) {
    const Vec3 middle = toLocal(box, round.center - box.center), reach = toLocal(box, halfSegment(round));
    const Vec3 nearest = middle + reach * (2 * nearestAlong(middle - reach, reach * 2.0f, box.half) - 1);
    const Vec3 away = outside(nearest, box.half);
    const float length = glm::length(away);
    if (length > Tolerance / 4) {
        return {length - round.radius, box.axes * (away / length), box.center + box.axes * (nearest - away)};
    }
    // The segment itself is in the box, so the way out is through the nearest face.
    const Vec3 depth = box.half + glm::abs(reach) - glm::abs(middle);
    const int axis = depth.y <= std::min(depth.x, depth.z) ? 1 : depth.x <= depth.z ? 0 : 2;
    return {-depth[axis] - round.radius, middle[axis] < 0 ? -box.axes[axis] : box.axes[axis],
            box.center + box.axes * nearest};
}

Separation roundToRound(const Volume& round, const Volume& other) {
    const Vec3 u = round.axes[1], v = other.axes[1], offset = round.center - other.center;
    const float cosine = glm::dot(u, v), alongU = glm::dot(u, offset), alongV = glm::dot(v, offset);
    const float sine2 = 1 - cosine * cosine;
    float s = sine2 > Tiny ? std::clamp((cosine * alongV - alongU) / sine2, -round.half.y, round.half.y) : 0;
    const float t = std::clamp(alongV + s * cosine, -other.half.y, other.half.y);
    s = std::clamp(t * cosine - alongU, -round.half.y, round.half.y);

    const Vec3 away = offset + u * s - v * t;
    const float length = glm::length(away);
    const Vec3 normal = length > Tiny ? away / length : other.axes[0];
    return {length - round.radius - other.radius, normal, other.center + v * t + normal * other.radius};
}

/// The stretch of a straight motion that lies inside several slabs at once.
struct Passage {
    float enter = -Infinity, leave;
    Vec3 normal;

    /// False once nothing is left of the stretch.
    bool clip(Vec3 axis, float reach, Vec3 offset, Vec3 direction) {
        const float place = glm::dot(offset, axis), speed = glm::dot(direction, axis);
        if (std::abs(speed) < Tiny) return std::abs(place) <= reach;
        const float side = speed > 0 ? -1.0f : 1.0f;
        if (const float in = (side * reach - place) / speed; in > enter) {
            enter = in;
            normal = axis * side;
        }
        leave = std::min(leave, (-side * reach - place) / speed);
        return enter <= leave && leave >= 0;
    }
};

/// Two boxes overlap while no face and no pair of edges gives an axis that separates them.
std::optional<Passage> boxThroughBox(const Volume& box, Vec3 direction, float distance, const Volume& other) {
    Passage passage{.leave = distance};
    const auto clip = [&](Vec3 axis) {
        const float reach =
            glm::dot(glm::abs(toLocal(box, axis)), box.half) + glm::dot(glm::abs(toLocal(other, axis)), other.half);
        return passage.clip(axis, reach, box.center - other.center, direction);
    };
    for (int i = 0; i < 3; ++i) {
        if (!clip(other.axes[i]) || !clip(box.axes[i])) return {};
        for (int j = 0; j < 3; ++j) {
            const Vec3 across = glm::cross(box.axes[i], other.axes[j]);
            if (glm::dot(across, across) > Tiny && !clip(glm::normalize(across))) return {};
        }
    }
    return passage;
}

std::optional<Impact> sweepBoxes(Volume box, Vec3 direction, float distance, const Volume& other) {
    const std::optional<Passage> passage = boxThroughBox(box, direction, distance, other);
    if (!passage) return {};
    const float travelled = std::max(passage->enter, 0.0f);
    box.center += direction * travelled;
    // Going back and forth between the two closes in on a point that they share.
    constexpr int Rounds = 8;
    Vec3 point = box.center;
    for (int round = 0; round < Rounds; ++round) point = nearestInBox(other, nearestInBox(box, point));
    return Impact{travelled, passage->enter >= 0 ? passage->normal : -direction, point};
}

}  // namespace

Volume Volume::box(Vec3 center, Vec3 halfSize, Quat rotation) {
    return {center, glm::mat3_cast(rotation), glm::abs(halfSize), 0, true};
}

Volume Volume::sphere(Vec3 center, float radius) { return {.center = center, .radius = std::abs(radius)}; }

Volume Volume::capsule(Vec3 center, float radius, float height, Quat rotation) {
    radius = std::abs(radius);
    return {center, glm::mat3_cast(rotation), Up * std::max(std::abs(height) / 2 - radius, 0.0f), radius};
}

Bounds Volume::bounds() const {
    const Vec3 reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z + radius;
    return {center - reach, center + reach};
}

bool Volume::isFinite() const { return engine::isFinite(center + half + axes[0] + axes[1] + radius); }

Separation separation(const Volume& volume, const Volume& other) {
    if (other.isBox) return roundToBox(volume, other);
    if (!volume.isBox) return roundToRound(volume, other);
    const Separation reverse = roundToBox(other, volume);
    return {reverse.gap, -reverse.normal, reverse.point + reverse.normal * reverse.gap};
}

bool overlap(const Volume& volume, const Volume& other) {
    if (volume.isBox && other.isBox) return boxThroughBox(volume, {}, 0, other).has_value();
    return separation(volume, other).gap <= 0;
}

// The gap is a convex function of the way gone, so Newton's steps never pass the place of contact, and
// one step is enough for a flat face.
std::optional<Impact> approach(Volume volume, Vec3 direction, float distance, const Volume& other, float clearance) {
    constexpr int MostSteps = 24;
    const Vec3 start = volume.center;
    float travelled = 0;
    for (int step = 0;; ++step) {
        const Separation now = separation(volume, other);
        const float gap = now.gap - clearance, closing = -glm::dot(now.normal, direction);
        if (closing < Grazing || gap - closing * (distance - travelled) > Tolerance) return {};
        if (gap <= Tolerance || step == MostSteps) return Impact{travelled, now.normal, now.point};
        travelled = std::min(travelled + gap / closing, distance);
        volume.center = start + direction * travelled;
    }
}

std::optional<Impact> sweep(const Volume& volume, Vec3 direction, float distance, const Volume& other) {
    if (volume.isBox && other.isBox) return sweepBoxes(volume, direction, distance, other);
    if (const Separation start = separation(volume, other); start.gap <= 0) return Impact{0, -direction, start.point};
    return approach(volume, direction, distance, other, 0);
}

std::optional<Impact> intersect(const Ray& ray, float distance, const Volume& volume) {
    if (!volume.isBox) {
        const Volume point{.center = ray.origin};
        return overlap(point, volume) ? std::nullopt : approach(point, ray.direction, distance, volume, 0);
    }
    Passage passage{.leave = distance};
    for (int axis = 0; axis < 3; ++axis) {
        if (!passage.clip(volume.axes[axis], volume.half[axis], ray.origin - volume.center, ray.direction)) return {};
    }
    if (passage.enter < 0) return {};
    return Impact{passage.enter, passage.normal, ray.at(passage.enter)};
}

}  // namespace engine
