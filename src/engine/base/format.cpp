/*
 * Fills numbered places such as {0:F2} in a pattern. formatList walks the pattern from the left
 * and sends each place that names an argument through ArgumentWriter, copying the rest. For a
 * number with a style, styleOf turns the style into digit counts, Decimal turns the number into
 * digits, and write rounds and lays out those digits as text.
 */
#include "engine/base/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/text.h"

namespace engine {

namespace {

/// A number as its decimal digits, so that 2.675f rounds as it is written and not as it is stored.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 has its point at 2, and 0.05, with digits starting at the 5, has it at -1.
    int point = 0;  ///< how many of the digits stand before the decimal point; may lie outside them

    // The sign is cut from the text, so the lowest 64-bit value never has to be negated.
    explicit Decimal(std::int64_t number) : negative(number < 0), digits(std::to_string(number).substr(negative)) {
        point = static_cast<int>(digits.size());
    }
    Decimal(double number, int significant) : negative(number < 0) {
        const std::string scientific = fmt::format("{:.{}e}", std::abs(number), significant - 1);
        const std::size_t exponent = scientific.find('e');
        digits = scientific[0] + scientific.substr(2, exponent - 2);
        // The exponent counts from behind the first digit, hence the one more: 5e-02 gives -1.
        point = *parseInt(scientific.substr(exponent + 1)) + 1;
    }
};

struct NumberStyle {
    int leastWhole = 1, leastDecimals = 0, mostDecimals = 0;
    bool percent = false;
};

// The pattern must not be empty, since its first character is read at once.
NumberStyle styleOf(std::string_view pattern) {
    constexpr int MostDigits = 99;
    // The clamp keeps a pattern from asking for a huge text.
    auto count = [&](int usual) { return std::clamp(parseInt(pattern.substr(1)).value_or(usual), 0, MostDigits); };
    switch (toUpper(pattern).front()) {
        case 'D': return {.leastWhole = std::max(1, count(1))};
        case 'F': return {1, count(2), count(2)};
        case 'P': return {1, count(2), count(2), true};
    }
    // "0.0##" gives at least one whole digit, at least one decimal and at most three.
    const std::size_t point = std::min(pattern.find('.'), pattern.size());
    auto occurrences = [](std::string_view text, char c) { return static_cast<int>(std::ranges::count(text, c)); };
    const int zeros = occurrences(pattern.substr(point), '0');
    return {occurrences(pattern.substr(0, point), '0'), zeros, zeros + occurrences(pattern.substr(point), '#'),
            pattern.ends_with('%')};
}

// 2.675 with two decimals becomes "02675" with the point at 2. The last 5 is dropped and carries,
// which gives "0268" and then "2.68".
std::string write(Decimal number, NumberStyle style) {
    // Moving the point multiplies by 100 without a rounding error.
    if (style.percent) number.point += 2;
    // Zeros in front leave room for a carry, and those behind give a digit to round by.
    const int padding = std::max(0, -number.point) + 1;
    const std::size_t point = number.point + padding;
    std::string digits = std::string(padding, '0') + number.digits;
    digits.resize(point + style.mostDecimals + 1, '0');

    bool carry = digits.back() >= '5';
    digits.pop_back();
    // The carry always ends at the padding zero in front: 9.99 with one decimal goes from "099" to
    // "100", so "10.0".
    for (auto digit = digits.rbegin(); carry; ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }

    // When only zeros are left this is npos, which empties the whole part and drops the minus, so
    // -0.001 with two decimals is "0.00".
    const std::size_t firstUsed = digits.find_first_not_of('0');
    std::string whole = digits.substr(0, point).erase(0, firstUsed), decimals = digits.substr(point);
    if (std::ssize(whole) < style.leastWhole) whole.insert(0, style.leastWhole - whole.size(), '0');
    while (std::ssize(decimals) > style.leastDecimals && decimals.back() == '0') decimals.pop_back();
    return (number.negative && firstUsed != digits.npos ? "-" : "") + whole + (decimals.empty() ? "" : ".") + decimals +
           (style.percent ? "%" : "");
}

struct ArgumentWriter {
    std::string_view pattern;

    std::string operator()(std::string_view text) const { return std::string(text); }
    std::string operator()(DateTime moment) const {
        return moment.text(pattern.empty() ? "yyyy-MM-dd HH:mm:ss" : pattern);
    }
    std::string operator()(std::int64_t number) const {
        return pattern.empty() ? std::to_string(number) : write(Decimal(number), styleOf(pattern));
    }
    template <std::floating_point Real>
    std::string operator()(Real number) const {
        if (pattern.empty() || !std::isfinite(number)) return fmt::to_string(number);
        // More digits would bring the stored error back: 2.675f to 15 digits is 2.67499995231628,
        // which rounds to 2.67.
        return write(Decimal(number, std::same_as<Real, float> ? 7 : 15), styleOf(pattern));
    }
};

}  // namespace

std::string formatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        const std::size_t close = pattern.front() == '{' ? pattern.find('}') : pattern.npos;
        if (close != pattern.npos) {
            const std::string_view place = pattern.substr(1, close - 1);
            const std::size_t colon = place.find(':');
            // Text that is no number becomes -1 and fails the range test, so the place is copied
            // as written.
            const int index = parseInt(place.substr(0, colon)).value_or(-1);
            if (index >= 0 && index < std::ssize(arguments)) {
                const ArgumentWriter writer{colon == place.npos ? "" : place.substr(colon + 1)};
                text += std::visit(writer, arguments.begin()[index].value);
                pattern.remove_prefix(close + 1);
                continue;
            }
        }
        text += pattern.front();
        // Only one character was copied, so skipping two turns a doubled brace into a single one.
        pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
    }
    return text;
}

}  // namespace engine
