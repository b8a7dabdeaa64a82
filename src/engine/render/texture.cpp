/*
 * Holds a picture's pixels and tracks which rows may have changed. The spans for editing come from
 * editRows, which raises the version and marks the rows with it, so a reader that remembers a
 * version can find the rows touched since. Pixels are stored with straight alpha, and stamp
 * converts them to premultiplied for blending and back. Decoding sizes the picture from the file's
 * header before it copies the pixels in.
 */
#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

ENGINE_ASSET(Texture, png);

namespace {

constexpr int LargestSide = 8192;

// The 255 in the alpha slot lets one factor serve all four parts: red 255 with alpha 128 gives
// 0.502 for both.
Vec4 premultiplied(Texture::Pixel pixel) { return Vec4(pixel.r, pixel.g, pixel.b, 255) * (pixel.a / (255.0f * 255)); }

/// Blends the four pixels round a texture coordinate.
Vec4 sample(const Texture& texture, Vec2 uv) {
    // Pixel centres lie at halves. In a picture 4 wide, 0.5 gives 1.5, an even blend of columns 1
    // and 2.
    const Vec2 point = uv * Vec2(texture.width(), texture.height()) - 0.5f;
    const int x = floorToInt(point.x), y = floorToInt(point.y);
    auto at = [&](int column, int row) {
        // Past the edge the outermost pixels repeat.
        return premultiplied(texture.pixels()[std::clamp(row, 0, texture.height() - 1) * texture.width() +
                                              std::clamp(column, 0, texture.width() - 1)]);
    };
    const Vec2 share = glm::fract(point);
    return glm::mix(glm::mix(at(x, y), at(x + 1, y), share.x), glm::mix(at(x, y + 1), at(x + 1, y + 1), share.x),
                    share.y);
}

}  // namespace

Texture::Pixel Texture::Pixel::of(Color color) {
    // Adding 0.5 rounds to the nearest, so 0.5 becomes 128.
    auto byte = [](float part) { return static_cast<std::uint8_t>(clamp01(part) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Texture::Texture(int width, int height, Pixel fill) { resize(width, height, fill); }

std::span<Texture::Pixel> Texture::edit() { return editRows(0, height_); }

std::span<Texture::Pixel> Texture::editRows(int first, int count) {
    // Rows are marked when the span is handed out, not when it is written, so take a new span for
    // each round of changes. The rows must lie within the picture.
    std::fill_n(rowVersions_.begin() + first, count, ++version_);
    return std::span(pixels_).subspan(first * width_, count * width_);
}

bool Texture::rowChangedSince(int row, std::uint64_t version) const { return rowVersions_[row] > version; }

void Texture::resize(int width, int height, Pixel fill) {
    // Checked before anything changes, so a refused size leaves the picture as it was. A side of 0
    // is allowed.
    if (width < 0 || height < 0 || width > LargestSide || height > LargestSide) {
        throw std::length_error("the picture is too large");
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
    // All rows count as changed, whatever version a reader remembers.
    rowVersions_.assign(height, ++version_);
}

void Texture::fill(Pixel pixel) { std::ranges::fill(edit(), pixel); }

void Texture::stamp(const Texture& brush, Vec2 lowerLeft, Vec2 size) {
    // The negated test also turns away NaN, and an infinite size would leave nothing to divide by.
    if (brush.pixels_.empty() || !(size.x > 0 && size.y > 0) || !std::isfinite(size.x + size.y)) return;
    // Rows count from the top, so in a picture 100 high a rectangle 20 high at 10 from the bottom
    // starts at row 70.
    const Vec2 topLeft(lowerLeft.x, height_ - lowerLeft.y - size.y);
    auto edge = [](float at, int limit) { return std::clamp(roundToInt(at), 0, limit); };
    const int left = edge(topLeft.x, width_), right = edge(topLeft.x + size.x, width_);
    const int top = edge(topLeft.y, height_), bottom = edge(topLeft.y + size.y, height_);

    const std::span<Pixel> target = edit();
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            Pixel& pixel = target[y * width_ + x];
            // Measured from the unclamped corner, so a brush reaching past the edge is cut off,
            // not squeezed.
            const Vec4 over = sample(brush, (Vec2(x, y) + 0.5f - topLeft) / size);
            const Vec4 sum = over + premultiplied(pixel) * (1 - over.a);
            // Dividing by alpha returns to straight colour; where the sum is fully clear there is
            // nothing to divide by and the pixel stays.
            if (sum.a > 0) pixel = Pixel::of({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a});
        }
    }
}

std::string Texture::encodePng() const {
    std::string bytes;
    // The encoder may hand over its output in several parts, so each is appended.
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &bytes, width_, height_, 4, pixels_.data(), width_ * 4);
    return bytes;
}

void Texture::decode(std::string_view bytes, const AssetResolver&) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so an oversized picture is refused by resize before its pixels are
    // decoded.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) throw std::runtime_error("not a picture");
    resize(width, height, {});

    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
    // The copy below takes its length from pixels_, so the decoded size must match the header's.
    // On this throw the picture keeps its new size with clear pixels.
    if (!decoded || width != width_ || height != height_) throw std::runtime_error("the picture is damaged");
    std::memcpy(static_cast<void*>(pixels_.data()), decoded.get(), pixels_.size() * sizeof(Pixel));
}

}  // namespace engine
