/*
 * Turns a marked-up string into styled letters once, then places them on lines as often as the
 * width or scale changes. The constructor reads tags through OpenTags and stamps each letter with
 * the style open at that point. flow() measures the letters and repeats one cycle for each line:
 * lineEnd() proposes a break, withCompanyForTheLast() may move it, squeeze() narrows marks if the
 * line is too wide, and the loop records positions and the line's box. Letter widths are working
 * state that these steps share, so they must be set before the first line is broken.
 */
#include "engine/ui/text_block.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine {

namespace {

constexpr float TabWidth = 2;  // in font sizes: the indent of a Chinese paragraph
constexpr float Slack = 0.05f;
/// When a paragraph takes more than one line, its last holds at least this many characters besides closing marks: one
/// left alone below the line that it ends reads as dropped there.
constexpr int FewestOnALastLine = 3;
constexpr std::u32string_view ClosingMarks = U" ，。、；：？！）》】」』”’…％,.;:?!)]%";
/// Full-width marks drawn in the first half of their square, which a crowded line may set at half their width.
constexpr std::u32string_view SqueezableMarks = U"，。、；：）》】」』”’";
constexpr float Squeezed = 0.5f;

std::optional<Color> parseColor(std::string_view text) {
    static constexpr std::pair<std::string_view, std::uint32_t> names[] = {
        {"red", 0xe8604c},    {"green", 0x8fc866}, {"blue", 0x6aa9e0},  {"yellow", 0xf0cf5a}, {"orange", 0xe8a23c},
        {"purple", 0xb48ad8}, {"cyan", 0x6fd0d0},  {"white", 0xffffff}, {"black", 0x000000},  {"grey", 0x9a9f97}};
    for (auto [name, rgb] : names) {
        if (name == text) return Color::rgb(rgb);
    }
    return Color::parse(text);
}

/// The tags that are open at some point of a text.
class OpenTags {
public:
    OpenTags(TextBlock::Letter plain, std::vector<std::string>& links) : plain_(plain), links_(links) {}

    /// Answers whether what stood between angle brackets is a tag.
    bool obey(std::string_view tag) {
        if (tag.starts_with('/')) return close(tag.substr(1));
        const std::size_t equals = tag.find('=');
        Tag opened{toLower(tag.substr(0, equals))};
        std::string_view value = equals == tag.npos ? "" : tag.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);

        if (opened.name == "color") {
            if (!(opened.color = parseColor(toLower(value)))) return false;
        } else if (opened.name == "size") {
            if (!((opened.size = parseFloat(value).value_or(0)) > 0)) return false;
        } else if (opened.name == "link") {
            // The number is the place the id is about to take. Closing the link leaves the id in
            // the list for the letters already stamped with it.
            opened.link = static_cast<int>(links_.size());
            links_.emplace_back(value);
        } else if (opened.name != "b" && opened.name != "u") {
            return false;
        }
        open_.push_back(opened);
        return true;
    }

    TextBlock::Letter styled() const {
        TextBlock::Letter letter = plain_;
        // Tags run from outermost to innermost, so the inner colour, size or link wins, while bold
        // and underline add up.
        for (const Tag& tag : open_) {
            if (tag.color) letter.color = tag.color;
            if (tag.size > 0) letter.size = tag.size;
            if (tag.link >= 0) letter.link = tag.link;
            letter.bold |= tag.name == "b";
            letter.underlined |= tag.name == "u";
        }
        return letter;
    }

private:
    struct Tag {
        std::string name;
        std::optional<Color> color;
        float size = 0;
        int link = -1;
    };

    bool close(std::string_view spelled) {
        const std::string name = toLower(spelled);
        // Closes the latest open tag of that name even if others were opened after it: with b and
        // then u open, closing b leaves u in force.
        const auto last = std::ranges::find(open_.rbegin(), open_.rend(), name, &Tag::name);
        if (last == open_.rend()) return false;
        open_.erase(std::next(last).base());
        return true;
    }

    TextBlock::Letter plain_;
    std::vector<std::string>& links_;
    std::vector<Tag> open_;
};

bool isAmong(char32_t character, std::u32string_view set) { return set.find(character) != set.npos; }

bool mayBreakBetween(char32_t before, char32_t after) {
    // These marks are checked first because the full-width ones would pass the width test below.
    if (isAmong(after, ClosingMarks) || isAmong(before, U"（《【「『“‘([")) return false;
    constexpr char32_t FirstWide = 0x2000;
    return before == ' ' || before >= FirstWide || after >= FirstWide;
}

float advanceOf(char32_t character) {
    return character == '\n' ? 0 : character == '\t' ? TabWidth : Font::advance(character);
}

}  // namespace

TextBlock::TextBlock(std::string_view text, float fontSize, bool bold, bool rich) : fontSize_(fontSize) {
    const std::u32string characters = decodeUtf8(text);
    OpenTags tags({.size = fontSize, .bold = bold}, links);
    letters.reserve(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Stays npos when tags are off, for other characters and for an unclosed bracket; the
        // character is then kept as a letter.
        const std::size_t end = rich && characters[i] == '<' ? characters.find('>', i) : characters.npos;
        if (end != characters.npos &&
            tags.obey(encodeUtf8(std::u32string_view(characters).substr(i + 1, end - i - 1)))) {
            i = end;
        } else if (characters[i] != '\r') {
            Letter& letter = letters.emplace_back(tags.styled());
            letter.character = characters[i];
            // Obeyed tags and dropped carriage returns use up indices, so sources rise but may
            // have gaps.
            letter.source = static_cast<int>(i);
        }
    }
}

bool TextBlock::isJoined(std::size_t at) const {
    constexpr char32_t NoBreakSpace = 0xA0;
    const auto parts = [&](std::size_t i) { return letters[i].character == ' ' || letters[i].character == '\n'; };
    if (at == 0 || parts(at - 1) || parts(at)) return false;
    // The no-break space may lie on either side of this point, so both directions are searched as
    // far as a space or newline.
    for (std::size_t i = at; i < letters.size() && !parts(i); ++i) {
        if (letters[i].character == NoBreakSpace) return true;
    }
    for (std::size_t i = at; i-- > 0 && !parts(i);) {
        if (letters[i].character == NoBreakSpace) return true;
    }
    return false;
}

bool TextBlock::mayBreakAt(std::size_t at) const {
    return mayBreakBetween(letters[at - 1].character, letters[at].character) && !isJoined(at);
}

// Answers the index at which the next line starts. With letters 1 wide and a width of 5, "abc def"
// overruns at e; the last break noted was before d, so the answer is 4. A newline belongs to the
// line it ends.
std::size_t TextBlock::lineEnd(std::size_t first, float width) const {
    std::size_t lastBreak = first;
    float x = 0;
    for (std::size_t i = first; i < letters.size(); ++i) {
        if (letters[i].character == '\n') return i + 1;
        if (i > first && mayBreakAt(i)) lastBreak = i;
        x += letters[i].width;
        // Spaces may hang past the edge. A word with no break in it is cut at the letter that
        // overruns, and i > first keeps at least one letter on the line, so flow() moves forward.
        if (x > width + Slack && i > first && letters[i].character != ' ') return lastBreak > first ? lastBreak : i;
    }
    return letters.size();
}

std::size_t TextBlock::withCompanyForTheLast(std::size_t first, std::size_t end, float width) const {
    if (end <= first || end >= letters.size() || letters[end - 1].character == '\n') return end;
    std::size_t paragraph = end;
    while (paragraph < letters.size() && letters[paragraph].character != '\n') ++paragraph;
    if (paragraph < letters.size()) ++paragraph;
    const auto characters = [&](std::size_t from) {
        return std::count_if(letters.begin() + static_cast<std::ptrdiff_t>(from),
                             letters.begin() + static_cast<std::ptrdiff_t>(paragraph), [](const Letter& letter) {
                                 return letter.character != '\n' && !isAmong(letter.character, ClosingMarks);
                             });
    };
    // Leaves alone a next line that is not the paragraph's last, and a last line already long
    // enough; spaces and closing marks do not count toward that length.
    if (lineEnd(end, width) < paragraph || characters(end) >= FewestOnALastLine) return end;
    // Sooner than drop whole words to the last line, and leave the line above as short as it was, the rest is set on
    // this line with its marks closed up, as a compositor does.
    if (widthOf(first, paragraph, Squeezed) <= width + Slack) return paragraph;
    // Down to half the line, so that it does not leave the line above it as short.
    for (std::size_t earlier = end - 1; earlier > first + (end - first) / 2; --earlier) {
        if (!mayBreakAt(earlier)) continue;
        if (characters(earlier) < FewestOnALastLine) continue;
        return lineEnd(earlier, width) >= paragraph ? earlier : end;
    }
    return end;
}

float TextBlock::widthOf(std::size_t first, std::size_t end, float marksAt) const {
    float x = 0;
    for (std::size_t i = first; i < end; ++i) {
        const Letter& letter = letters[i];
        x += letter.character == '\n'                     ? 0
             : isAmong(letter.character, SqueezableMarks) ? letter.width * marksAt
                                                          : letter.width;
    }
    return x;
}

void TextBlock::squeeze(std::size_t first, std::size_t end, float width) {
    const float over = widthOf(first, end, 1) - width;
    const float room = widthOf(first, end, 1) - widthOf(first, end, Squeezed);
    if (over <= 0 || room <= 0) return;
    const float kept = 1 - (1 - Squeezed) * std::min(1.0f, over / room);
    for (Letter& letter : std::span(letters).subspan(first, end - first)) {
        if (isAmong(letter.character, SqueezableMarks)) letter.width *= kept;
    }
}

void TextBlock::flow(float width, float lineSpacing, float letterScale) {
    scale = letterScale;
    lines.clear();
    boxes.clear();
    size = {};
    // Set afresh each time, since squeeze() may have narrowed some widths in place on the last
    // flow.
    for (Letter& letter : letters) letter.width = advanceOf(letter.character) * letter.size * scale;

    for (std::size_t first = 0, end = 0; first < letters.size(); first = end) {
        end = withCompanyForTheLast(first, lineEnd(first, width), width);
        squeeze(first, end, width);
        TextLine line{first == 0 ? 0 : letters[first].source};
        float x = 0, tallest = 0;
        for (Letter& letter : std::span(letters).subspan(first, end - first)) {
            letter.line = static_cast<int>(lines.size());
            letter.x = x;
            x += letter.width;
            // Spaces where a line wraps stay out of its width, so they do not shift aligned text;
            // at the end of the text they count.
            if (letter.character != ' ' || end == letters.size()) line.width = x;
            // The newline letter counts too, which gives an empty line its height.
            tallest = std::max(tallest, letter.size * scale);
        }
        // Spacing lies only between lines, so one line fits a rectangle as high as the font size.
        if (first > 0) size.y += (lineSpacing - 1) * fontSize_ * scale;
        // With font size 20, spacing 1.3 and scale 1, two lines lie at 0 to 20 and 26 to 46, their
        // middles at 10 and 36.
        boxes.push_back({size.y + tallest / 2, tallest});
        size = {std::max(size.x, line.width), size.y + tallest};
        lines.push_back(line);
    }
}

}  // namespace engine
