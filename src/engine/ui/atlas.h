#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/rect.h"

namespace engine {

/// One texture that holds the letters, rounded corners and small pictures in use, each made at the size
/// it is seen at, so that a whole panel is sharp and takes a handful of draw calls.
class Atlas {
public:
    struct Entry {
        Area uv;       ///< `min` belongs to the bottom left corner of the picture
        Vec2 size;     ///< in pixels; zero when there is nothing to draw or no room was left
        Vec2 topLeft;  ///< of a letter: from the pen
    };

    Atlas();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Plain white.
    Area solid() const { return solid_; }
    const Entry& letter(char32_t character, int pixels, Font::Stroke stroke);
    /// A disc, or a ring when `thickness` is not 0, whose edge fades over `blur` pixels on each side. It
    /// reaches `blur` + 1 pixels past its radius. Stretched at its middle it makes a rounded rectangle.
    const Entry& disc(int radius, int thickness, int blur);
    /// A copy no more than twice the size that is wanted; nothing for a picture that is large or may change.
    std::optional<Entry> picture(const std::shared_ptr<Texture>& source, Vec2 wantedPixels);

    /// Something found no room since the last `clear`.
    bool overflowed() const { return overflowed_; }
    void clear() { restart(texture_->width()); }
    /// Clears it, and takes a larger texture while it may.
    void grow();

private:
    struct Shelf {
        int y, height, used;
    };
    struct Copy {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        Entry entry;
    };

    void restart(int side);
    std::optional<glm::ivec2> reserve(int width, int height);
    Entry add(int width, int height, const std::function<Texture::Pixel(int x, int y)>& pixel);

    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    std::vector<Shelf> shelves_;
    bool overflowed_ = false;
    Area solid_;
    std::unordered_map<std::uint64_t, Entry> letters_;
    std::map<std::tuple<int, int, int>, Entry> discs_;
    std::map<std::pair<const Texture*, int>, Copy> copies_;
};

}  // namespace engine
