/*
 * Handles UTF-8 text without the system's locale: ASCII case and trimming, splitting and joining,
 * strict number parsing, and conversion to and from code points. Decoding, counting and cutting by
 * characters share `takeCharacter`, so they agree on where a character ends even in malformed
 * text. It consumes at least one byte a call, which is what ends their loops.
 */
#include "engine/base/text.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

std::string shiftLetters(std::string_view text, char first, char firstAfter) {
    std::string shifted(text);
    for (char& c : shifted) {
        // Bytes of multi-byte characters lie outside both letter ranges, so UTF-8 text stays
        // intact.
        if (c >= first && c < first + 26) c = static_cast<char>(c - first + firstAfter);
    }
    return shifted;
}

template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trim(text);
    // `from_chars` takes a minus but no plus, so one plus is removed here. "+-5" keeps its plus
    // and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (text.empty()) return {};
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Stopping early, as in "12px", means the text is not a number. The last test refuses "inf"
    // and "nan", which `from_chars` reads as floats.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return {};
    return number;
}

/// Takes one character off the front of a text that is not empty.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 pass the last code point.
    if (lead < 0xC2 || lead > 0xF4) return Replacement;

    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead's payload bits. For E2 82 AC, two bytes follow and the mask is 0x0F:
    // the code goes from 2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        // The byte that doesn't fit is left in the text and read as the start of the next
        // character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Indexed by the number of following bytes. A code below its entry was written longer than
    // needed, such as E0 80 80 for 0.
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code < 0xE000;
    return code < smallest[following] || code > 0x10FFFF || surrogate ? Replacement : code;
}

}  // namespace

std::string toLower(std::string_view text) { return shiftLetters(text, 'A', 'a'); }
std::string toUpper(std::string_view text) { return shiftLetters(text, 'a', 'A'); }

std::string_view trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b". What follows the last separator is added after the loop, even
    // when empty.
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // Comparing addresses finds the first piece, even when others have the same content.
        if (&piece != pieces.data()) joined += separator;
        joined += piece;
    }
    return joined;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty `from` would match at the front forever, so it leaves the text as it is.
    // Replacements are not searched again: "aaa" with "aa" to "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        replaced.append(text.substr(0, at)).append(to);
    }
    return replaced.append(text);
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

std::optional<int> parseInt(std::string_view text) { return parse<int>(text); }
std::optional<std::int64_t> parseInt64(std::string_view text) { return parse<std::int64_t>(text); }
std::optional<float> parseFloat(std::string_view text) { return parse<float>(text); }

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned char leads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t code : characters) {
        int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // 0x20AC needs two following bytes: the lead is 0xE0 | 2 = 0xE2, and the loop adds 0x82
        // and 0xAC, six bits each from the top.
        text += static_cast<char>(leads[following] | code >> 6 * following);
        while (following-- > 0) text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
    }
    return text;
}

int characterCount(std::string_view text) {
    int count = 0;
    for (; !text.empty(); ++count) takeCharacter(text);
    return count;
}

std::string firstCharacters(std::string_view text, int count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) takeCharacter(rest);
    // The result is cut from the original bytes, so malformed sequences are kept, not replaced. A
    // count of 0 or less gives an empty text.
    return std::string(text.substr(0, text.size() - rest.size()));
}

}  // namespace engine
