/*
 * Finds badly wrapped lines in a Text: a paragraph's last line with fewer than three characters
 * besides marks, and a line broken while there was still room. Both searches decode the text
 * first, so that firstCharacter counts characters and not bytes, and take a line to reach to the
 * next one's start.
 */
#include "support/app/wrapped_lines.h"

#include <algorithm>

#include "engine/ui/rect.h"

namespace test {

using namespace engine;

std::vector<std::string> shortLastLines(const Text& text) {
    constexpr int Fewest = 3;
    const std::u32string all = decodeUtf8(text.text()), marks = U" ，。、；：？！）》】」』”’…,.;:?!)\n";
    const auto lines = text.lines();
    std::vector<std::string> found;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto from = static_cast<std::size_t>(lines[i].firstCharacter);
        const std::size_t to =
            i + 1 < lines.size() ? static_cast<std::size_t>(lines[i + 1].firstCharacter) : all.size();
        // A line after a newline begins a paragraph and was not wrapped.
        if (from == 0 || from > to || to > all.size() || all[from - 1] == U'\n') continue;
        const std::u32string line = all.substr(from, to - from);
        // Lines in the middle of a paragraph are passed over.
        if (to != all.size() && !line.ends_with(U'\n')) continue;
        if (std::ranges::count_if(line, [&](char32_t c) { return marks.find(c) == marks.npos; }) < Fewest)
            found.push_back(encodeUtf8(line));
    }
    return found;
}

std::vector<std::string> earlyBreaks(const Text& text) {
    const std::u32string all = decodeUtf8(text.text());
    const auto lines = text.lines();
    const float box = Rect::of(text.object()).size().x, shortBy = 1.5f * text.fontSize();
    std::vector<std::string> found;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto from = static_cast<std::size_t>(lines[i].firstCharacter);
        const auto to = static_cast<std::size_t>(lines[i + 1].firstCharacter);
        if (from >= to || to > all.size() || all[to - 1] == U'\n') continue;
        // With a box 300 wide and a font size of 20, a line under 270 is reported.
        if (lines[i].width < box - shortBy) found.push_back(encodeUtf8(all.substr(from, to - from)));
    }
    return found;
}

}  // namespace test
