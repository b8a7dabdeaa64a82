#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string_view>
#include <vector>

/// Space is left-handed: x right, y up, z forward. Angles are degrees; a positive turn about y is to the right.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< starts as no rotation
using Mat4 = glm::mat4;

inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};

/// An sRGB colour with straight alpha, each part from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
        return {float(hex >> 16 & 255) / 255, float(hex >> 8 & 255) / 255, float(hex & 255) / 255, alpha};
    }
    /// From "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view text);
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker, with the same alpha.
    constexpr Color scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    bool operator==(const Color&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Forward;  ///< of length 1

    Vec3 at(float distance) const { return origin + direction * distance; }
};

/// Truncates toward zero. A value out of range gives the nearest limit, and NaN gives 0.
int toInt(double value);
/// The nearest integer, a half going to the even neighbour; limits as `toInt`.
int roundToInt(float value);
int floorToInt(float value);
int ceilToInt(float value);

/// Integer arithmetic for values from tables, scripts and saves: it stops at the limits instead of wrapping.
int clampToInt(std::int64_t value);
inline int safeAdd(int a, int b) { return clampToInt(std::int64_t{a} + b); }
inline int safeSub(int a, int b) { return clampToInt(std::int64_t{a} - b); }
inline int safeMul(int a, int b) { return clampToInt(std::int64_t{a} * b); }
/// Both give 0 for a divisor of 0.
inline int safeDiv(int a, int b) { return b == 0 ? 0 : clampToInt(std::int64_t{a} / b); }
inline int safeMod(int a, int b) { return b == 0 ? 0 : static_cast<int>(std::int64_t{a} % b); }

/// NaN gives 0.
inline float clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }
/// The blends clamp `t` to 0..1.
inline float mix(float from, float to, float t) { return from + (to - from) * clamp01(t); }
inline Vec2 mix(Vec2 from, Vec2 to, float t) { return from + (to - from) * clamp01(t); }
inline Vec3 mix(Vec3 from, Vec3 to, float t) { return from + (to - from) * clamp01(t); }
Color mix(Color from, Color to, float t);
/// Along the shorter arc.
Quat mix(Quat from, Quat to, float t);

float moveTowards(float from, float to, float maxStep);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);

/// Of length 1, or zero for a vector too short to have a direction.
Vec2 normalized(Vec2 v);
Vec3 normalized(Vec3 v);
/// `v` with y = 0.
inline Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

/// 0 to 180; 0 when a vector has no direction.
float angleBetween(Vec3 a, Vec3 b);
float angleBetween(Quat a, Quat b);
/// -180 to 180: the turn about `axis` that takes `from` to `to`.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// -180 to 180: the shorter way from one heading to another.
float deltaAngle(float from, float to);

/// The turns are applied about z, then x, then y.
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }
/// Each angle from 0 to below 360.
Vec3 toEuler(Quat rotation);
Quat turnAbout(Vec3 axis, float degrees);
/// The rotation that faces `forward`; no rotation when that has no direction.
Quat lookRotation(Vec3 forward, Vec3 up = Up);

/// Cuts every corner of a line of points off, once for each round: each side gives way to its points a quarter and
/// three quarters along it. An open line keeps its ends.
template <class Point>
std::vector<Point> cutCorners(std::vector<Point> points, int rounds, bool closed) {
    using Share = typename Point::value_type;
    for (; rounds > 0 && points.size() > 1; --rounds) {
        std::vector<Point> finer;
        for (std::size_t index = 0; index < points.size() - (closed ? 0 : 1); ++index) {
            const Point from = points[index], to = points[(index + 1) % points.size()];
            finer.insert(finer.end(), {from + (to - from) * Share(0.25), from + (to - from) * Share(0.75)});
        }
        if (!closed) {
            finer.front() = points.front();
            finer.back() = points.back();
        }
        points = std::move(finer);
    }
    return points;
}

}  // namespace engine
