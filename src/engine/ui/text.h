#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/ui/layout.h"

namespace engine {

struct TextBlock;

struct TextLine {
    int firstCharacter = 0;  ///< an index into the text's characters (not bytes), tags included
    float width = 0;
};

/// Text in a rectangle. Lines break between Chinese characters and between words, never before a closing mark nor
/// within a word, between spaces, that a no-break space (U+00A0) joins; and a wrapped paragraph's last line is not
/// left with a character or two, closing up the marks of the line above to take them in where that is enough.
/// It understands `<color=#rrggbb>` (also with alpha, or a name such as red), `<size=40>`, `<b>`, `<u>` and
/// `<link=id>`, each with its closing tag; anything else in angle brackets is shown as it is.
class Text : public Graphic, public Arranger {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    /// What is drawn of it: the whole text unless `showFirst` holds some back.
    std::string shownText() const;
    /// Costs nothing when the text is the same.
    void setText(std::string text);
    float fontSize() const { return size_; }
    void setFontSize(float size);
    void setAlign(Align align) { align_ = align; }
    /// Whether tags are obeyed.
    void setRich(bool rich);
    /// Draws only the characters before `characters` (tags counted, as in `TextLine`), the rest laid out unseen, so
    /// that a text shown a character at a time keeps its lines. Setting a text shows it whole again.
    void showFirst(int characters) { shown_ = std::max(characters, 0); }

    // As laid out for the rectangle's present size.

    std::span<const TextLine> lines() const;
    Vec2 contentSize() const;
    bool overflows() const;
    /// How much a shrinking text made its letters smaller to fit: 1 when it did not.
    float letterScale() const;
    /// The id of the link under a screen point.
    std::optional<std::string> linkAt(Vec2 screenPoint) const;
    /// The middle of the left edge of a character, in the rectangle's own space; past the last one, of its right edge.
    Vec2 characterPosition(int index) const;
    /// The box that its lines fill, in the rectangle's own space; empty for no text.
    Area linesArea() const;

    /// A rim around the letters, for text over the world.
    std::optional<Color> outline;
    bool shadow = false;

    void fields(Fields& fields) override;
    void enabled() override { requestArrange(); }
    void resized() override { requestArrange(); }
    void draw(Painter& painter) override;
    /// Only a text with links takes pointers.
    bool blocksPointer() const override;

protected:
    /// Called in the layout step after the text or the size changed.
    void arrange() override;

private:
    void invalidate();
    const TextBlock& block() const;
    Vec2 lineOrigin(int line) const;

    std::string text_;
    float size_ = 32;
    float lineSpacing_ = 1.3f;
    Align align_ = Align::Center;
    bool bold_ = false, wrap_ = true, rich_ = true;
    int shown_ = -1;       ///< -1: every character
    bool shrink_ = false;  ///< the letters get smaller, down to 60%, until the text fits
    /// With a fitted width, the widest it grows before its lines break; 0 for no limit.
    float widest_ = 0;

    mutable std::unique_ptr<TextBlock> block_;
    mutable Vec2 blockRoom_;
};

}  // namespace engine
