// What widgets draw, as quads.

#include <algorithm>

#include "engine/ui/painter.h"

namespace engine {

namespace {

// Limits in atlas pixels. Larger letters and radii use an entry of this size, stretched; a longer
// blur is cut short.
constexpr int LargestLetter = 256, LargestRadius = 200, LargestBlur = 96;

/// The part of `whole` that `part` names in fractions of it.
Area partOf(const Area& whole, const Area& part) {
    // Also works on a flipped area: the bottom quarter of `WholeTexture` runs from y 1 to 0.75.
    return {whole.min + whole.size() * part.min, whole.min + whole.size() * part.max};
}

/// Texture coordinates start at the top.
const Area WholeTexture{{0, 1}, {1, 0}};

}  // namespace

void Painter::box(const Area& area, const Paint& paint) {
    // Plain boxes take a solid spot of the atlas, so they can share a batch with letters and
    // shapes.
    use(atlas_.texture());
    quad({snapped(area.min), snapped(area.max)}, atlas_.solid(), paint);
}

void Painter::nineQuads(const Area& outer, const Area& inner, const Area& outerUv, const Area& innerUv,
                        const Paint& paint, bool hollow) {
    // Four lines each way bound nine pieces: corners keep their size, sides stretch along one axis
    // and the middle along both. Pieces without area are dropped by `quad`.
    const Vec2 points[] = {outer.min, inner.min, inner.max, outer.max};
    const Vec2 uvs[] = {outerUv.min, innerUv.min, innerUv.max, outerUv.max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (hollow && x == 1 && y == 1) continue;
            quad({{points[x].x, points[y].y}, {points[x + 1].x, points[y + 1].y}},
                 {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, paint);
        }
    }
}

void Painter::stretchDisc(const Area& area, float radius, int thickness, int blur, const Paint& paint, bool hollow) {
    const Area edge{snapped(area.min), snapped(area.max)};
    if (edge.isEmpty()) return;
    // The fade, or the line, has to lie within the corner pieces.
    const float least = float(std::max({thickness + 1, blur, 1})) / density_;
    // Raised first, then capped, so a small area wins over the least radius. A radius of 50 on an
    // 80 by 40 area becomes 20, a pill.
    radius = std::min({std::max(radius, least), edge.size().x / 2, edge.size().y / 2});
    const int pixels = std::clamp(roundToInt(radius * density_), 1, LargestRadius);
    const Atlas::Entry& disc = atlas_.disc(pixels, thickness, blur);
    // An entry without size would cause a division by zero below.
    if (disc.size.x == 0) return;

    // Usually one atlas pixel per density step. A radius of 300 at density 1 exceeds the limit, so
    // its 200 pixels cover 1.5 units each.
    const float half = disc.size.x / 2, unitsPerPixel = std::max(1 / density_, radius / LargestRadius);
    const float corner = std::min({float(pixels) * unitsPerPixel, edge.size().x / 2, edge.size().y / 2});
    use(atlas_.texture());
    // The outer edge reaches past the area by the blur and one more pixel. The sides and middle
    // stretch the two pixels at the centre of the disc.
    nineQuads(edge.grown(float(blur + 1) * unitsPerPixel), edge.grown(-corner), disc.uv,
              partOf(disc.uv, {Vec2((half - 1) / disc.size.x), Vec2((half + 1) / disc.size.x)}), paint, hollow);
}

void Painter::roundBox(const Area& area, float radius, float thickness, const Paint& paint) {
    if (thickness > 0) {
        // A line has nothing in its middle, so that piece is left out. Its width is at least one
        // pixel.
        stretchDisc(area, radius, std::clamp(roundToInt(thickness * density_), 1, LargestRadius), 0, paint, true);
    } else if (radius > 0) {
        stretchDisc(area, radius, 0, 0, paint, false);
    } else {
        box(area, paint);
    }
}

void Painter::shadow(const Area& area, float radius, float reach, Color color, bool covered) {
    // Under a fading tint the covering body is translucent and a missing middle would show, so the
    // middle is then drawn.
    stretchDisc(area, radius, 0, std::clamp(roundToInt(reach * density_), 1, LargestBlur), color,
                covered && state_.tint.a >= 1);
}

void Painter::picture(const std::shared_ptr<Texture>& texture, const Area& area, const Area& uv, const Edges& slice,
                      const Paint& paint) {
    const Vec2 pixels(texture->width(), texture->height());
    const bool sliced = slice.total() != Vec2();
    // The size at which the whole picture is needed: an area 100 wide showing half of it at
    // density 1 asks for 200. Slices are measured in picture pixels, so they ask for its full
    // size. Flipped coordinates have a negative size, hence the absolute value.
    const Vec2 wanted = sliced ? pixels * density_ : area.size() * density_ / glm::abs(uv.size());
    const bool inside = Area{{0, 0}, {1, 1}}.contains(uv.min) && Area{{0, 0}, {1, 1}}.contains(uv.max);
    // Coordinates outside the picture would reach into neighbouring atlas entries, so such a
    // picture is drawn from its own texture, as is one for which the atlas returns no copy.
    const std::optional<Atlas::Entry> copy = inside ? atlas_.picture(texture, wanted) : std::nullopt;
    use(copy ? atlas_.texture() : texture);
    const Area outerUv = partOf(copy ? copy->uv : WholeTexture, uv);
    if (!sliced) return quad(area, outerUv, paint);

    const Vec2 low{slice.left, slice.bottom}, high{slice.right, slice.top};
    // Shrinks borders that do not fit: 30 and 30 on a width of 40 become 20 each. The lower bound
    // of 1 avoids dividing by zero on an axis without borders.
    const Vec2 squeeze = glm::min(area.size() / glm::max(slice.total(), Vec2(1)), Vec2(1));
    nineQuads(area, {area.min + low * squeeze, area.max - high * squeeze}, outerUv,
              partOf(outerUv, {low / pixels, 1.0f - high / pixels}), paint, false);
}

void Painter::shaded(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture,
                     const Area& area, const Area& uv, const Paint& paint) {
    use(texture, material);
    // With a material `use` has just opened a new batch, so these values touch no earlier quads.
    list_.batches.back().origin = toScreen(area.center());
    list_.batches.back().pixelsPerUnit = glm::length(axes_[0]);
    quad(area, partOf(WholeTexture, uv), paint);
}

void Painter::letter(char32_t character, Vec2 pen, float size, Font::Stroke stroke, Color color) {
    // The font lists this sign but draws nothing for it.
    if (character == U'℃') {
        constexpr float RingWidth = 0.36f;
        // Composed of two letters, with the C moved right by 0.36 of the size: 18 units at size
        // 50.
        letter(U'°', pen, size, stroke, color);
        return letter(U'C', pen + Vec2(size * RingWidth, 0), size, stroke, color);
    }
    const Vec2 onScreen = toScreen(pen);
    // Tested before the atlas is asked, so letters far outside the clip take no room in it. The
    // margin of three sizes allows for a letter reaching away from its pen.
    if (!state_.clip.grown(size * density_ * 3).contains(onScreen)) return;

    const int pixels = std::clamp(roundToInt(size * density_), 1, LargestLetter);
    const Atlas::Entry& entry = atlas_.letter(character, pixels, stroke);
    // A size of 400 at density 1 uses a 256 pixel letter, with about 1.56 units to each pixel.
    const float unitsPerPixel = std::max(1 / density_, size / LargestLetter);
    // Only the pen is snapped; the offset is in whole steps of atlas pixels from there, and the
    // height is subtracted because y points up.
    const Vec2 bottomLeft = snapped(pen) + (entry.topLeft - Vec2(0, entry.size.y)) * unitsPerPixel;
    use(atlas_.texture());
    quad({bottomLeft, bottomLeft + entry.size * unitsPerPixel}, entry.uv, color);
}

}  // namespace engine
