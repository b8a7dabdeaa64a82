/*
 * Measures and renders single characters through FreeType, from one face that is opened at the
 * first call and then kept. Without a face, `has` says no, `advance` gives a full font size and
 * `render` an empty bitmap. The calls share the face's one glyph slot and its current pixel size,
 * so each loads what it needs and copies the result before another call replaces it.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace engine {

namespace {

class Typeface {
public:
    Typeface() {
        const std::string file = Settings::text("fontFile");
        // FreeType returns nonzero on failure, so the face is not tried when the library did not
        // start. The null set below is what the callers test for.
        if (FT_Init_FreeType(&library_) || FT_New_Face(library_, file.c_str(), 0, &face)) {
            face = nullptr;
            Log::error("The font cannot be opened: " + file);
        }
    }
    // This also releases the faces that were opened with the library.
    ~Typeface() { FT_Done_FreeType(library_); }

    FT_Face face = nullptr;

private:
    FT_Library library_ = nullptr;
};

FT_Face face() {
    static Typeface typeface;
    return typeface.face;
}

bool isBlank(char32_t c) { return c == ' ' || c == U'\u00A0' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200B'); }

/// Widens the strokes on all sides, leaving them where they are.
void thicken(FT_Outline& outline, float pixels) {
    // FreeType's outline units are 64 to a pixel. Two pixels make 128, and as the outline grows to
    // the right and upward, moving it back by 64 leaves one pixel on each side.
    const auto amount = static_cast<FT_Pos>(pixels * 64);
    FT_Outline_Embolden(&outline, amount);
    FT_Outline_Translate(&outline, -amount / 2, -amount / 2);
}

}  // namespace

bool Font::has(char32_t character) {
    // Index 0 means that the font has no glyph for the character.
    const FT_UInt index = face() ? FT_Get_Char_Index(face(), character) : 0;
    if (index == 0) return false;
    // A font may list a character and yet have no strokes for it.
    return isBlank(character) ||
           (!FT_Load_Glyph(face(), index, FT_LOAD_NO_SCALE) && face()->glyph->outline.n_contours > 0);
}

float Font::advance(char32_t character) {
    static std::unordered_map<char32_t, float> known;
    // The entry starts at a full font size and keeps that if the font gives no answer, so a
    // failure is not tried again.
    const auto [entry, isNew] = known.try_emplace(character, 1.0f);
    FT_Fixed units = 0;
    // Without scaling the advance is in font units: 500 in a face of 1000 units per em gives 0.5.
    if (isNew && face() && !FT_Get_Advance(face(), FT_Get_Char_Index(face(), character), FT_LOAD_NO_SCALE, &units)) {
        entry->second = float(units) / float(face()->units_per_EM);
    }
    return entry->second;
}

Font::Bitmap Font::render(char32_t character, int pixels, Stroke stroke) {
    if (!face() || FT_Set_Pixel_Sizes(face(), 0, pixels) ||
        FT_Load_Char(face(), character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) {
        return {};
    }
    const FT_GlyphSlot glyph = face()->glyph;
    float extra = stroke == Stroke::Bold || stroke == Stroke::BoldRim ? float(pixels) * 0.028f : 0;
    // A rim comes on top of the bold widening and is at least 2 pixels, so that it stays visible
    // on small text. At 50 pixels a bold rim adds 1.4 + 6.5 = 7.9.
    if (stroke == Stroke::RegularRim || stroke == Stroke::BoldRim) extra += std::max(2.0f, float(pixels) * 0.13f);
    if (extra > 0) thicken(glyph->outline, extra);
    if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL)) return {};

    Bitmap bitmap{int(glyph->bitmap.width), int(glyph->bitmap.rows), Vec2(glyph->bitmap_left, glyph->bitmap_top), {}};
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows lie `pitch` bytes apart, which may be more than the width, so they are copied one
        // by one.
        const std::uint8_t* row = glyph->bitmap.buffer + y * glyph->bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.width);
    }
    return bitmap;
}

}  // namespace engine
