/*
 * Packs letters, discs and shrunken pictures into one square texture and tells where each of them
 * lies. A lookup that misses its map hands a pixel function to `add`, which takes a place on a
 * shelf through `reserve` and writes the texture. When no place is left, the empty entry is stored
 * all the same, so that key stays empty until `clear` or `grow` passes through `restart`. A
 * restart empties the maps, which ends the references that `letter` and `disc` gave out and makes
 * earlier uv areas meaningless.
 */
#include "engine/ui/atlas.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int FirstSide = 1024, LargestSide = 4096;
constexpr int LargestCopy = 256;
constexpr int ShelfStep = 8;

Texture::Pixel white(float coverage) {
    return {255, 255, 255, static_cast<std::uint8_t>(clamp01(coverage) * 255 + 0.5f)};
}

/// The mean of a square of pixels, weighted by alpha so that clear pixels do not darken an edge.
Texture::Pixel mean(const Texture& source, int left, int top, int side) {
    std::uint64_t r = 0, g = 0, b = 0, a = 0, count = 0;
    for (int y = top; y < std::min(top + side, source.height()); ++y) {
        for (int x = left; x < std::min(left + side, source.width()); ++x, ++count) {
            const Texture::Pixel p = source.pixels()[y * source.width() + x];
            r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
        }
    }
    // A wholly clear square has no colour to average, and the sum of alphas is a divisor below.
    if (a == 0) return {};
    // Colour is divided by the alpha sum but alpha by the pixels counted, which leaves out those
    // past the picture's edge. One opaque red pixel among three clear ones gives full red with
    // alpha 255 / 4 = 63.
    return {std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a), std::uint8_t(a / count)};
}

}  // namespace

Atlas::Atlas() { restart(FirstSide); }

// At the largest side this only clears.
void Atlas::grow() { restart(std::min(texture_->width() * 2, LargestSide)); }

void Atlas::restart(int side) {
    texture_->resize(side, side, white(0));
    shelves_.clear();
    letters_.clear();
    discs_.clear();
    copies_.clear();
    overflowed_ = false;
    // The white block goes in first, while there is sure to be room. Its uv area is shrunk to the
    // middle point, so filtering reads nothing but white.
    const Vec2 middle = add(2, 2, [](int, int) { return white(1); }).uv.center();
    solid_ = {middle, middle};
}

std::optional<glm::ivec2> Atlas::reserve(int width, int height) {
    const int side = texture_->width();
    // Rounding up lets pictures of nearly the same height share a shelf: 13 becomes 16.
    height = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    auto shelf =
        std::ranges::find_if(shelves_, [&](const Shelf& s) { return s.height == height && s.used + width <= side; });
    if (shelf == shelves_.end()) {
        const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (y + height > side || width > side) return {};
        // `shelf` is the end here, so this appends. The last shelf therefore stays the topmost in
        // y, which the search for the next free row relies on.
        shelf = shelves_.insert(shelf, {y, height, 0});
    }
    shelf->used += width;
    return glm::ivec2(shelf->used - width, shelf->y);
}

Atlas::Entry Atlas::add(int width, int height, const std::function<Texture::Pixel(int, int)>& pixel) {
    // Nothing to draw, as for a space, is not an overflow.
    if (width == 0 || height == 0) return {};
    const std::optional<glm::ivec2> place = reserve(width + 2, height + 2);
    if (!place) {
        overflowed_ = true;
        return {};
    }
    // The edge is repeated once all round, so that filtering never reads a neighbour.
    const std::span<Texture::Pixel> pixels = texture_->editRows(place->y, height + 2);
    for (int y = 0; y < height + 2; ++y) {
        for (int x = 0; x < width + 2; ++x) {
            // The span starts at the reserved row, so y counts from 0 while x needs the place
            // added. For a width of 3, x from 0 to 4 reads columns 0, 0, 1, 2, 2.
            pixels[y * texture_->width() + place->x + x] =
                pixel(std::clamp(x - 1, 0, width - 1), std::clamp(y - 1, 0, height - 1));
        }
    }
    const Vec2 corner = Vec2(*place) + 1.0f;
    const float side = float(texture_->width());
    // Rows run downward from the letter's top, so the bottom left corner has the larger v.
    return {{(corner + Vec2(0, height)) / side, (corner + Vec2(width, 0)) / side}, Vec2(width, height), {}};
}

const Atlas::Entry& Atlas::letter(char32_t character, int pixels, Font::Stroke stroke) {
    // The character fills the upper 32 bits, the size starts at bit 8 and the stroke lies below
    // it. Sizes must not be negative, or their sign would spill over the character.
    const auto [found, isNew] = letters_.try_emplace(std::uint64_t{character} << 32 | pixels << 8 | int(stroke));
    if (isNew) {
        const Font::Bitmap bitmap = Font::render(character, pixels, stroke);
        // A clear margin makes the repeated edge clear too, instead of smearing the letter's
        // outermost pixels. A blank gets none and so takes no room.
        const int margin = bitmap.coverage.empty() ? 0 : 1;
        found->second = add(bitmap.width + 2 * margin, bitmap.height + 2 * margin, [&](int x, int y) {
            const bool inside = x > 0 && y > 0 && x <= bitmap.width && y <= bitmap.height;
            return white(inside ? float(bitmap.coverage[(y - 1) * bitmap.width + x - 1]) / 255 : 0);
        });
        found->second.topLeft = bitmap.topLeft + Vec2(-margin, margin);
    }
    return found->second;
}

const Atlas::Entry& Atlas::disc(int radius, int thickness, int blur) {
    const auto [found, isNew] = discs_.try_emplace({radius, thickness, blur});
    if (isNew) {
        // Beyond radius and blur there is one pixel for the straight middle and one that stays
        // clear. With radius 10 and no blur, half is 12, and the outermost pixel centre has depth
        // 10 - 10.5 = -0.5, hence no coverage.
        const int half = radius + blur + 2;
        found->second = add(2 * half, 2 * half, [&](int x, int y) {
            // The two middle rows and columns are the straight stretch between the corners.
            const Vec2 fromMiddle = glm::max(glm::abs(Vec2(x, y) + 0.5f - float(half)) - 1.0f, Vec2(0));
            const float depth = float(radius) - glm::length(fromMiddle);
            if (blur > 0) return white(glm::smoothstep(-float(blur), float(blur), depth));
            // A ring is the disc less a smaller one. With radius 10 and thickness 2, depth 1 gives
            // 1 - 0 and depth 5 gives 1 - 1.
            return white(clamp01(depth + 0.5f) - (thickness > 0 ? clamp01(depth - float(thickness) + 0.5f) : 0));
        });
    }
    return found->second;
}

std::optional<Atlas::Entry> Atlas::picture(const std::shared_ptr<Texture>& source, Vec2 wantedPixels) {
    if (source->path().empty()) return {};
    const Vec2 full(source->width(), source->height());
    // Doubles while the halved copy still covers the wanted size and 8 pixels both ways. A side of
    // 200 wanted at 40 goes to 100 and 50, but not 25, so step ends at 4.
    int step = 1;
    while (glm::all(glm::greaterThanEqual(full / float(step * 2), glm::max(wantedPixels, Vec2(8))))) step *= 2;
    const int width = (source->width() + step - 1) / step, height = (source->height() + step - 1) / step;
    if (std::max(width, height) > LargestCopy) return {};

    Copy& copy = copies_[{source.get(), step}];
    // A new copy holds an expired source and is filled here. The check also catches another
    // texture that has come to live at the address of a dead one.
    if (copy.source.expired() || copy.version != source->version()) {
        copy = {source, source->version(),
                add(width, height, [&](int x, int y) { return mean(*source, x * step, y * step, step); })};
    }
    return copy.entry;
}

}  // namespace engine
