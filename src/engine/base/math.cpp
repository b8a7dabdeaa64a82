/*
 * Implements the number, colour, vector and rotation helpers of the engine's left-handed space.
 * Conversions to int go through a clamp, because casting a float that doesn't fit is undefined in
 * C++. Vector functions rely on a shared normalising helper that answers zero for vectors too
 * short to have a direction, and callers test for that zero instead of dividing by a tiny length.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using IntLimits = std::numeric_limits<int>;

template <class Vector>
Vector direction(Vector v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector(0);
}

/// 0 to below 360. Rounding noise just under a full turn reads as none.
float wrapDegrees(float degrees) {
    // Rounding down, not toward zero, brings negative angles into range: -90 / 360 gives -1, so
    // the result is -90 + 360 = 270.
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    return wrapped < 359.9999f ? wrapped : 0;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
    std::uint32_t hex = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so reaching the end proves
    // that all were. Eight digits just fill the 32 bits.
    if (std::from_chars(text.data() + 1, end, hex, 16).ptr != end) return {};
    // "#ff000080" gives the colour 0xff0000 and the alpha 128 / 255, about 0.5.
    return text.size() == 7 ? rgb(hex) : rgb(hex >> 8, static_cast<float>(hex & 255) / 255);
}

int toInt(double value) {
    // NaN would pass through the clamp unchanged, and casting it is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, IntLimits::min(), IntLimits::max()));
}

int roundToInt(float value) { return toInt(std::nearbyint(value)); }
int floorToInt(float value) { return toInt(std::floor(value)); }
int ceilToInt(float value) { return toInt(std::ceil(value)); }

int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, IntLimits::min(), IntLimits::max()));
}

Color mix(Color from, Color to, float t) {
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

Quat mix(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, clamp01(t))); }

float moveTowards(float from, float to, float maxStep) {
    // Returning `to` itself for the last step avoids overshoot and lets callers compare for
    // arrival exactly.
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + normalized(to - from) * maxStep;
}

Vec2 normalized(Vec2 v) { return direction(v); }
Vec3 normalized(Vec3 v) { return direction(v); }

float angleBetween(Vec3 a, Vec3 b) {
    // Both values carry the product of the two lengths, which cancels in atan2, so the inputs need
    // not be normalised.
    const float sine = glm::length(glm::cross(a, b)), cosine = glm::dot(a, b);
    return sine == 0 && cosine == 0 ? 0 : glm::degrees(std::atan2(sine, cosine));
}

float angleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation; the absolute w picks the shorter turn,
    // 0 to 180.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = angleBetween(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

float deltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    const float turn = wrapDegrees(to - from);
    return turn > 180 ? turn - 360 : turn;
}

Quat turnAbout(Vec3 axis, float degrees) {
    axis = normalized(axis);
    return axis == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), axis);
}

Quat fromEuler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    // The rightmost factor acts first. `toEuler` undoes exactly this order, so change both
    // together.
    return glm::angleAxis(angles.y, Up) * glm::angleAxis(angles.x, Right) * glm::angleAxis(angles.z, Forward);
}

Vec3 toEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // `level` is the cosine of the x turn and never negative, which keeps x within -90 to 90
    // before wrapping.
    Vec3 angles{std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(right.y, up.y)};
    // Facing straight up or down, the turns about y and z are one: count it as y.
    if (level < 1e-4f) angles = {angles.x, std::atan2(-right.z, right.x), 0};
    angles = glm::degrees(angles);
    return {wrapDegrees(angles.x), wrapDegrees(angles.y), wrapDegrees(angles.z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    forward = normalized(forward);
    if (forward == Vec3(0)) return {};
    Vec3 right = normalized(glm::cross(up, forward));
    // The cross product vanishes when `up` is zero or parallel to `forward`. The world's up
    // replaces it, unless `forward` is itself near vertical.
    if (right == Vec3(0)) right = std::abs(forward.y) > 0.9f ? Right : normalized(glm::cross(Up, forward));
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

}  // namespace engine
