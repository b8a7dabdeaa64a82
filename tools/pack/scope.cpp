/*
 * Replaces `$` references in texts and in trees of values. replaceReferences() looks for dollar
 * signs and hands what follows to a Reference, a recursive-descent reader that consumes its share
 * and leaves the remainder in `rest`, where the search goes on. Names are looked up from the
 * innermost scope outwards. Errors are raised on the value that the text came from, whose line
 * moves along with the search.
 */
#include "pack/scope.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <numbers>

#include "engine/base/hash.h"

namespace pack {

namespace {

constexpr double Degree = std::numbers::pi / 180;

// The cast is needed because std::isalpha() is undefined for the negative values that a plain char
// can have.
bool startsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool continuesName(char c) { return startsName(c) || std::isdigit(static_cast<unsigned char>(c)); }

/// Reads what follows a dollar sign.
class Reference {
public:
    Reference(std::string_view text, const Scope& scope, const Value& at) : rest(text), scope_(scope), at_(at) {}

    static bool starts(std::string_view text) { return !text.empty() && (startsName(text[0]) || text[0] == '('); }

    // After a name, `*` and `@` belong to the reference only if the value is a colour. With `n` at
    // 3, `$n*2` in a text gives `3*2`, while `$(n*2)` gives 6.
    Value read() {
        if (rest.starts_with('(')) return operand();
        Value value = lookUp(name());
        while (isColour(value) && rest.size() > 1 && (rest[0] == '*' || rest[0] == '@')) {
            const char operation = rest[0];
            rest.remove_prefix(1);
            value = tinted(value, operation, operand().number());
        }
        return value;
    }

    std::string_view rest;

private:
    static bool isColour(const Value& value) {
        return value.isScalar() && value.text.starts_with('#') && (value.text.size() == 7 || value.text.size() == 9);
    }

    /// '*' scales the brightness and '@' sets the opacity.
    Value tinted(const Value& colour, char operation, double amount) const {
        const auto digits = [](double level) {
            return fmt::format("{:02x}", std::lround(std::clamp(level, 0.0, 255.0)));
        };
        // An amount of 0.5 becomes 127.5, rounded to 128, so `#204060` turns into `#20406080`. An
        // opacity that the colour already had is replaced.
        if (operation == '@') return at_.made(Value::Kind::Quoted, colour.text.substr(0, 7) + digits(amount * 255));
        std::string text = colour.text;
        // Goes over the three colour pairs and leaves an opacity as it is: `#204060` times 1.5 is
        // `#306090`.
        for (std::size_t at = 1; at < 7; at += 2) {
            int level = 0;
            std::from_chars(&text[at], &text[at] + 2, level, 16);
            text.replace(at, 2, digits(level * amount));
        }
        return at_.made(Value::Kind::Quoted, text);
    }

    // Skips spaces even when the answer is no, so operand() can go on to read a name or a number
    // directly.
    bool accept(char c) {
        while (rest.starts_with(' ')) rest.remove_prefix(1);
        if (!rest.starts_with(c)) return false;
        rest.remove_prefix(1);
        return true;
    }

    std::string_view name() {
        const std::string_view word(rest.begin(), std::ranges::find_if_not(rest, continuesName));
        rest.remove_prefix(word.size());
        return word;
    }

    Value lookUp(std::string_view name) const {
        const Value* value = scope_.find(name);
        if (!value) at_.fail(fmt::format("${} is neither a parameter nor in the palette", name));
        return *value;
    }

    double numberOf(const Value& value) const {
        // Truth values count as 1 and 0, like the results of the comparisons in apply().
        if (value.text == "true" || value.text == "false") return value.text == "true";
        if (!value.asNumber()) at_.fail("arithmetic on " + inQuotes(value.text) + ", which is not a number");
        return value.number();
    }

    /// Operators from the loosest to the tightest.
    static constexpr std::string_view Levels[] = {"<>=", "~", "+-", "*/%"};

    // A level reads its operands from the next tighter one and loops over its own operators, which
    // groups them to the left: `10-4-3` is 3, and `2+3*4` is 14. `left` is turned into a number
    // only once an operator follows, so `$(name)` can still answer a list.
    Value binary(std::size_t level = 0) {
        if (level == std::size(Levels)) return operand();
        Value left = binary(level + 1);
        while (true) {
            const auto operation = std::ranges::find_if(Levels[level], [&](char c) { return accept(c); });
            if (operation == Levels[level].end()) return left;
            const double right = numberOf(binary(level + 1));
            left = at_.madeNumber(apply(*operation, numberOf(left), right));
        }
    }

    double apply(char operation, double a, double b) const {
        switch (operation) {
            case '<': return a < b;
            case '>': return a > b;
            case '=': return a == b;
            case '+': return a + b;
            case '-': return a - b;
            case '*': return a * b;
            case '/': return a / b;
            case '%': return std::fmod(a, b);
        }
        // Only `~` gets this far, since the other operators have returned above.
        if (!scope_.dice) at_.fail("chance is for templates only");
        return scope_.dice->between(a, b);
    }

    double call(std::string_view function, double x) const {
        if (function == "sin") return std::sin(x * Degree);
        if (function == "cos") return std::cos(x * Degree);
        if (function == "floor") return std::floor(x);
        if (function == "abs") return std::abs(x);
        if (function == "sqrt") return std::sqrt(x);
        at_.fail("unknown function " + inQuotes(function));
    }

    Value operand() {
        // The sign takes just the operand behind it, so it binds tighter than the operators:
        // `-2+5` is 3.
        if (accept('-')) return at_.madeNumber(-numberOf(operand()));
        if (accept('(')) {
            Value inner = binary();
            if (!accept(')')) at_.fail("\")\" is missing before " + inQuotes(rest.substr(0, rest.find('\n'))));
            return inner;
        }
        // Inside an expression the dollar sign is optional: `$(a+$b)` and `$(a+b)` are the same.
        accept('$');
        if (!rest.empty() && startsName(rest[0])) {
            const std::string_view word = name();
            // A name with a bracket right behind it is a function, whose bracketed argument is
            // read as one operand. With a space in between it is looked up as a name.
            return rest.starts_with('(') ? at_.madeNumber(call(word, numberOf(operand()))) : lookUp(word);
        }
        double number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc()) at_.fail("a number or a name is missing in the expression");
        rest.remove_prefix(end - rest.data());
        return at_.madeNumber(number);
    }

    const Scope& scope_;
    const Value& at_;
};

/// Replaces the references in a text. When the text is nothing but one of them, that value is answered.
Value replaceReferences(std::string_view text, const Scope& scope, Value at) {
    // Compared below to tell whether something has been cut off yet; only a reference at the very
    // start can be the whole text.
    const std::size_t length = text.size();
    std::string result;
    for (std::size_t dollar; (dollar = text.find('$')) != text.npos;) {
        const bool isFirst = text.size() == length && dollar == 0;
        result += text.substr(0, dollar);
        at.line += static_cast<int>(std::ranges::count(text.substr(0, dollar), '\n'));
        text.remove_prefix(dollar + 1);
        if (!Reference::starts(text)) {
            // A dollar sign that starts no reference stays, as in `$5`. Of `$$name` one sign is
            // dropped and `name` is passed over, so it is not looked up.
            result += '$';
            if (text.starts_with('$')) text.remove_prefix(1);
            continue;
        }
        Reference reference(text, scope, at);
        Value value = reference.read();
        text = reference.rest;
        if (isFirst && text.empty()) return value;
        if (!value.isScalar()) at.fail("only a text or a number can stand inside a text");
        result += value.text;
    }
    return at.made(at.kind, result.append(text));
}

}  // namespace

Dice::Dice(std::string_view seed) : generator_(Hash128::of(seed).low) {}

const Value* Scope::find(std::string_view name) const {
    // A name of an inner scope hides the same name further out.
    const Value* value = names.find(name);
    return value || !outer ? value : outer->find(name);
}

Value Scope::evaluate(const Value& value) const {
    Value result = value.made(value.kind, value.text);
    if (value.isScalar() && value.text.find('$') != std::string::npos) {
        result = replaceReferences(value.text, *this, result);
        // A quoted scalar stays quoted whatever scalar took its place; a list or other structure
        // keeps its own kind.
        if (value.kind == Value::Kind::Quoted && result.isScalar()) result.kind = Value::Kind::Quoted;
    }
    result.key = substitute(value.key, value);
    // Goes over the items of the source and not of the result, so what a reference has put in is
    // not evaluated again.
    for (const Value& item : value.items) result.items.push_back(evaluate(item));
    return result;
}

std::string Scope::substitute(std::string_view text, const Value& at) const {
    if (text.find('$') == text.npos) return std::string(text);
    return replaceReferences(text, *this, at.made(Value::Kind::Quoted)).scalar();
}

}  // namespace pack
