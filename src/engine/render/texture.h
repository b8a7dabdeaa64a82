#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/math.h"

namespace engine {

/// A picture: a ".png", or one that code fills (a glyph sheet, a video frame, a stamped mask). The pixels
/// live here, so they can be read with no display; the renderer copies them when `version` changes.
class Texture : public Asset {
public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;  ///< straight alpha

        static Pixel of(Color color);
        bool operator==(const Pixel&) const = default;
    };

    Texture() = default;
    Texture(int width, int height, Pixel fill);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Row by row from the top; texture coordinate (0, 0) is the top left corner.
    std::span<const Pixel> pixels() const { return pixels_; }
    /// The same, to change them.
    std::span<Pixel> edit();
    /// Only some rows, so that the renderer need not copy the others again.
    std::span<Pixel> editRows(int first, int count);
    bool rowChangedSince(int row, std::uint64_t version) const;
    void resize(int width, int height, Pixel fill);
    void fill(Pixel pixel);
    /// Blends `brush` over a rectangle, given in pixels from the bottom left corner. It may reach past the edges.
    void stamp(const Texture& brush, Vec2 lowerLeft, Vec2 size);
    std::uint64_t version() const { return version_; }

    /// The bytes of a PNG file.
    std::string encodePng() const;

protected:
    void decode(std::string_view bytes, const AssetResolver&) override;

private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
    std::uint64_t version_ = 1;
    std::vector<std::uint64_t> rowVersions_;
};

}  // namespace engine
