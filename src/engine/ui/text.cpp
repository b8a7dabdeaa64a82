/*
 * Lays out a string, caches the result, and paints it or answers questions about it. block()
 * builds or reflows the cached TextBlock when the text or the room for it has changed, and the
 * measuring, hit-testing and drawing methods go through it. Setters that affect the layout drop
 * the cache through invalidate(), which also asks for an arrange step, where a fitted rectangle
 * takes the size of the content. Alignment is applied only when positions are computed, so
 * changing it needs no new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <limits>

#include "engine/ui/painter.h"
#include "engine/ui/text_block.h"

namespace engine {

ENGINE_COMPONENT(Text);

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();
constexpr float ShrinkStep = 0.05f;
constexpr int MostShrinkSteps = 8;
constexpr Color ShadowColor{0, 0, 0, 0.6f};

bool exceeds(Vec2 size, Vec2 room) { return size.x > room.x + 0.5f || size.y > room.y + 0.5f; }

}  // namespace

Text::Text() : Arranger(*static_cast<Widget*>(this)) { color_ = Color::rgb(0xece6d6); }
Text::~Text() = default;

void Text::fields(Fields& f) {
    ENGINE_FIELDS(f, text_, size_, color_, align_, bold_, wrap_, shrink_, fit_, widest_, lineSpacing_, rich_, outline,
                  shadow);
}

void Text::invalidate() {
    block_.reset();
    requestArrange();
}

void Text::setText(std::string text) {
    // Reset before the comparison, so that setting the same text again still ends a partial
    // display.
    shown_ = -1;
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

std::string Text::shownText() const {
    if (shown_ < 0) return text_;
    const std::u32string characters = decodeUtf8(text_);
    return encodeUtf8(std::u32string_view(characters).substr(0, std::size_t(shown_)));
}

void Text::setFontSize(float size) {
    if (std::exchange(size_, size) != size) invalidate();
}

void Text::setRich(bool rich) {
    if (std::exchange(rich_, rich) != rich) invalidate();
}

const TextBlock& Text::block() const {
    const Vec2 own = rect().size();
    const float widest = widest_ > 0 ? widest_ : Unbounded;
    // A fitted axis ignores the rectangle's present size; otherwise the size that arrange()
    // derives from the content would feed back into the layout.
    const Vec2 room{fits(0) ? widest : own.x, fits(1) ? Unbounded : own.y};
    if (block_ && room == blockRoom_) return *block_;

    // A new room alone keeps the parsed letters and only flows them again.
    if (!block_) block_ = std::make_unique<TextBlock>(text_, size_, bold_, rich_);
    blockRoom_ = room;
    // Tries scales 1, 0.95 and so on down to 0.6, stopping at the first that fits; if none does,
    // the 0.6 layout stays. Without shrink_ the first pass is final.
    for (int step = 0; step <= MostShrinkSteps; ++step) {
        block_->flow(wrap_ ? room.x : Unbounded, lineSpacing_, 1 - ShrinkStep * float(step));
        if (!shrink_ || !exceeds(block_->size, room)) break;
    }
    return *block_;
}

void Text::arrange() {
    if (fit_ != Fit::None) fitTo(contentSize());
}

std::span<const TextLine> Text::lines() const { return block().lines; }
Vec2 Text::contentSize() const { return block().size; }
float Text::letterScale() const { return block().scale; }
bool Text::overflows() const {
    // Must come before blockRoom_ is read, since this call brings it up to date.
    const Vec2 size = contentSize();
    return exceeds(size, blockRoom_);
}
// The string search spares plain texts a layout; the list of links then tells whether a tag was
// really obeyed.
bool Text::blocksPointer() const { return text_.find("<link") != text_.npos && !block().links.empty(); }

/// The middle of the line's left end.
Vec2 Text::lineOrigin(int line) const {
    // Reads block_ directly, so a caller must have called block() first.
    const Area area = rect().area();
    const Vec2 spare = (area.size() - Vec2(block_->lines[line].width, block_->size.y)) * spareBefore(align_);
    return {area.min.x + spare.x, area.max.y - spare.y - block_->boxes[line].middle};
}

std::optional<std::string> Text::linkAt(Vec2 screenPoint) const {
    const Vec2 point = rect().toLocal(screenPoint);
    for (const TextBlock::Letter& letter : block().letters) {
        if (letter.link < 0) continue;
        const Vec2 left = lineOrigin(letter.line) + Vec2(letter.x, 0);
        const float reach = block_->boxes[letter.line].height * lineSpacing_ / 2;
        if (Area{left - Vec2(0, reach), left + Vec2(letter.width, reach)}.contains(point))
            return block_->links[letter.link];
    }
    return {};
}

Vec2 Text::characterPosition(int index) const {
    const auto& letters = block().letters;
    if (letters.empty())
        return {mix(rect().area().min.x, rect().area().max.x, spareBefore(align_).x), rect().area().center().y};
    // Letters are in source order, so this finds the first one at or after the index. With a
    // three-character tag ahead of the letters ab, index 0 finds a, whose source is 3.
    const auto next = std::ranges::lower_bound(letters, index, {}, &TextBlock::Letter::source);
    const TextBlock::Letter& letter = next == letters.end() ? letters.back() : *next;
    return lineOrigin(letter.line) + Vec2(letter.x + (next == letters.end() ? letter.width : 0), 0);
}

Area Text::linesArea() const {
    const Area area = rect().area();
    const Vec2 size = block().size;
    const Vec2 spare = (area.size() - size) * spareBefore(align_);
    const Vec2 topLeft{area.min.x + spare.x, area.max.y - spare.y};
    return {{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}};
}

void Text::draw(Painter& painter) {
    if (text_.empty() || color_.a <= 0) return;
    const TextBlock& laid = block();
    auto paintLetters = [&](std::optional<Color> backing, bool rim, Vec2 shift) {
        int line = -1;
        Vec2 baseline;
        for (const TextBlock::Letter& letter : laid.letters) {
            if (shown_ >= 0 && letter.source >= shown_) break;
            if (std::exchange(line, letter.line) != letter.line) {
                baseline = lineOrigin(line) + shift - Vec2(0, laid.boxes[line].height * Font::BaselineDrop);
            }
            const Vec2 pen = baseline + Vec2(letter.x, 0);
            const float size = letter.size * laid.scale;
            const std::optional<Color> own = backing ? backing : letter.color;
            // A shadow of alpha 0.6 on a text of alpha 0.5 is painted at 0.3, so the backing fades
            // with the letters.
            const Color color = own ? own->withAlpha(own->a * color_.a) : color_;
            using enum Font::Stroke;
            const Font::Stroke stroke = rim ? (letter.bold ? BoldRim : RegularRim) : (letter.bold ? Bold : Regular);
            if (letter.character > ' ') painter.letter(letter.character, pen, size, stroke, color);
            if (letter.underlined && !backing) {
                painter.box({pen - Vec2(0, size * 0.24f), pen + Vec2(letter.width, -size * 0.18f)}, color);
            }
        }
    };
    // Painted back to front: shadow, rim, letters.
    if (shadow) paintLetters(ShadowColor, outline.has_value(), Vec2(0.04f, -0.07f) * size_);
    if (outline) paintLetters(outline, true, {});
    paintLetters({}, false, {});
}

}  // namespace engine
