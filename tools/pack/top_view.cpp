/*
 * Paints a tree of objects as seen from straight above, with sunlight and short shadows. draw
 * walks the tree and sends its triangles to drawTriangle, which keeps the colour and height of the
 * highest surface at each sample of one grid. picture then darkens the samples in shadow and
 * averages them into pixels. All drawing must come before it, since shadows are found from the
 * heights of neighbouring samples.
 */
#include "pack/top_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace pack {

using namespace engine;

namespace {

constexpr int SamplesPerPixel = 2;  ///< each way
constexpr float Ambient = 0.62f, Sunlight = 0.55f, InShadow = 0.72f;
constexpr float LongestShadow = 1.6f;  ///< metres, each way
constexpr float ShadowSlope = 2.4f;    ///< the height that casts a metre of shadow
const Vec3 TowardSun = glm::normalize(Vec3(-1, 2, 1));

template <class T>
T memberOr(const JsonValue& map, std::string_view name, T value) {
    static const ContentContext content;
    if (const JsonValue* member = map.find(name)) FieldCodec<T>::read(value, JsonReader(*member, &content));
    return value;
}

/// Twice the signed area of a triangle in the picture's plane.
float spanned(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

}  // namespace

// A view of 30 by 20 metres at a height of 100 is 150 pixels wide and has 300 by 200 samples, 10
// to the metre. The class must declare `width_` and `height_` ahead of `samples_`, whose size is
// made from them.
TopView::TopView(Vec2 center, Vec2 size, int height)
    : topLeft_(center.x - size.x / 2, center.y + size.y / 2),
      samplesPerMetre_(height * SamplesPerPixel / size.y),
      width_(toInt(std::round(height * size.x / size.y)) * SamplesPerPixel),
      height_(height * SamplesPerPixel),
      samples_(std::size_t(width_) * height_) {}

void TopView::draw(const JsonValue& object, const Mat4& parent) {
    if (!memberOr(object, "active", true)) return;
    // A point is scaled first, then turned, then moved, and children start from the full pose.
    const Mat4 placed = glm::translate(parent, memberOr(object, "position", Vec3(0)));
    const Mat4 turned = placed * glm::mat4_cast(fromEuler(memberOr(object, "rotation", Vec3(0))));
    const Mat4 pose = glm::scale(turned, memberOr(object, "scale", Vec3(1)));
    if (const JsonValue* renderer = object.find("MeshRenderer")) drawRenderer(*renderer, pose);
    if (const JsonValue* children = object.find("children")) {
        for (const JsonValue& child : children->items) draw(child, pose);
    }
}

void TopView::drawRenderer(const JsonValue& renderer, const Mat4& pose) {
    if (renderer.kind == JsonValue::Kind::List) {
        for (const JsonValue& one : renderer.items) drawRenderer(one, pose);
        return;
    }
    const Color tint = memberOr(renderer, "color", Color{});
    const auto mesh = Mesh::of(memberOr(renderer, "shapes", std::vector<Shape>{}));
    for (const Mesh::Part& part : mesh->parts()) {
        // Left out of the samples, translucent parts neither hide what lies below them nor cast a
        // shadow.
        if (part.kind == Mesh::Kind::Translucent) continue;
        for (std::size_t first = 0; first + 2 < part.indices.size(); first += 3) {
            const auto vertex = [&](int corner) { return part.vertices[part.indices[first + corner]]; };
            const auto corner = [&](int index) { return Vec3(pose * Vec4(vertex(index).position, 1)); };
            const Texture::Pixel own = vertex(0).color;
            drawTriangle({corner(0), corner(1), corner(2)}, Vec3(own.r * tint.r, own.g * tint.g, own.b * tint.b));
        }
    }
}

void TopView::drawTriangle(const std::array<Vec3, 3>& corners, Vec3 color) {
    // The picture's y runs down while z runs up, hence the turned-round subtraction.
    const auto project = [&](Vec3 at) { return Vec2(at.x - topLeft_.x, topLeft_.y - at.z) * samplesPerMetre_; };
    const Vec2 a = project(corners[0]), b = project(corners[1]), c = project(corners[2]);
    // Positive just when the triangle's normal points up, so faces seen from below or edge-on are
    // dropped. That also keeps the division by `whole` from meeting a zero.
    const float whole = spanned(a, b, c);
    const bool facesUp = whole > 0;
    if (!facesUp) return;
    const Vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    color *= Ambient + Sunlight * std::max(0.0f, glm::dot(normal, TowardSun));

    const Vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
    for (int y = std::max(0, toInt(low.y)); y <= std::min(height_ - 1, toInt(high.y)); ++y) {
        for (int x = std::max(0, toInt(low.x)); x <= std::min(width_ - 1, toInt(high.x)); ++x) {
            const Vec2 point(x + 0.5f, y + 0.5f);
            // Each share belongs to the corner opposite its part of the triangle, and one below 0
            // puts the point outside. For corners (0, 0), (4, 0) and (0, 4), the point (1.5, 0.5)
            // gets 0.5, 0.375 and 0.125; corner heights of 0, 0 and 8 then make 1.
            const Vec3 shares = Vec3(spanned(b, c, point), spanned(c, a, point), spanned(a, b, point)) / whole;
            if (shares.x < 0 || shares.y < 0 || shares.z < 0) continue;
            const float height = glm::dot(shares, Vec3(corners[0].y, corners[1].y, corners[2].y));
            Sample& sample = samples_[y * width_ + x];
            if (height > sample.height) sample = {color, height};
        }
    }
}

Vec3 TopView::shaded(int x, int y) const {
    const Sample& own = samples_[y * width_ + x];
    // The walk goes up and to the left, towards the sun, and must stop at the picture's edge.
    const int reach = std::min({toInt(LongestShadow * samplesPerMetre_), x, y});
    for (int step = 1; step <= reach; ++step) {
        const float rise = samples_[(y - step) * width_ + x - step].height - own.height;
        // At 10 samples to the metre, a sample 5 steps off must stand more than 1.2 metres higher
        // to cast its shadow here.
        if (rise > ShadowSlope * step / samplesPerMetre_) return own.color * InShadow;
    }
    return own.color;
}

Texture TopView::picture() const {
    Texture picture(width_ / SamplesPerPixel, height_ / SamplesPerPixel, {});
    auto pixel = picture.edit().begin();
    for (int y = 0; y < height_; y += SamplesPerPixel) {
        for (int x = 0; x < width_; x += SamplesPerPixel) {
            Vec3 sum(0);
            for (int i = 0; i < SamplesPerPixel * SamplesPerPixel; ++i)
                sum += shaded(x + i % SamplesPerPixel, y + i / SamplesPerPixel);
            // Brings the sum of four samples on a scale of 255 down to their mean on a scale of 1.
            const Vec3 mean = sum / (255.0f * SamplesPerPixel * SamplesPerPixel);
            *pixel++ = Texture::Pixel::of({mean.r, mean.g, mean.b, 1});
        }
    }
    return picture;
}

}  // namespace pack
