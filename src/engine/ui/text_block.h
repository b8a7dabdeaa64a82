#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace engine {

/// A text as letters on lines, measured in canvas units.
struct TextBlock {
    struct Letter {
        char32_t character = 0;
        int source = 0;  ///< its index among the text's characters
        float size = 0;
        std::optional<Color> color;
        bool bold = false, underlined = false;
        int link = -1;  ///< an index into `links`

        int line = 0;
        float x = 0, width = 0;
    };
    struct LineBox {
        float middle = 0;  ///< down from the top of the block
        float height = 0;
    };

    /// Reads the letters and, if `rich`, the tags that style them.
    TextBlock(std::string_view text, float fontSize, bool bold, bool rich);
    /// Breaks the letters, scaled by `letterScale`, into lines of at most `width`.
    void flow(float width, float lineSpacing, float letterScale);

    std::vector<Letter> letters;
    std::vector<std::string> links;
    std::vector<TextLine> lines;
    std::vector<LineBox> boxes;  ///< one for each line
    Vec2 size;
    float scale = 1;

private:
    /// Whether a line may begin with the letter at `at`, which follows another.
    bool mayBreakAt(std::size_t at) const;
    /// Whether the letter at `at` and the one before it lie in a word, between spaces, that a no-break space joins:
    /// such a word, an item's name with its count for one, does not break.
    bool isJoined(std::size_t at) const;
    std::size_t lineEnd(std::size_t first, float width) const;
    /// Where the line from `first` that would end at `end` ends instead, so that the last line of its paragraph, when
    /// that comes next, is not left with a character or two.
    std::size_t withCompanyForTheLast(std::size_t first, std::size_t end, float width) const;
    /// The width of the letters from `first` to `end`, with the marks that may be closed up at `marksAt` of theirs.
    float widthOf(std::size_t first, std::size_t end, float marksAt) const;
    /// Closes up the marks of a line laid out wider than `width`, no more than it needs and by at most half.
    void squeeze(std::size_t first, std::size_t end, float width);

    float fontSize_;
};

}  // namespace engine
