#include "platform/bridge/orbi_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/fields.h"
#include "foundation/prelude.h"

namespace game {
namespace {

constexpr std::string_view EscapedCharacters = "\"\\\b\t\n\f\r";
constexpr std::string_view EscapeLetters = "\"\\btnfr";
constexpr std::string_view Blanks = " \t\r\n";
constexpr std::size_t DeepestNesting = 100;

std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || !std::isfinite(number)) return {};
    return number;
}

std::string numberText(double number) { return fmt::format("{:.15G}", number); }

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (char character : text) {
        const std::size_t escape = EscapedCharacters.find(character);
        if (escape != std::string_view::npos) out += '\\';
        out += escape != std::string_view::npos ? EscapeLetters[escape] : character;
    }
    return out + '"';
}

OrbiNode unquotedValue(const std::string& token) {
    const std::string word = toLower(token);
    if (word == "true" || word == "false") return OrbiNode(word == "true");
    if (word == "null") return {};
    if (auto number = parseNumber(token)) return OrbiNode(*number);
    return OrbiNode(token);
}

/// Its failures never quote the text, which may hold a login's secrets.
class Parser {
public:
    explicit Parser(std::string_view json) : rest_(json) {}

    OrbiNode parse() {
        while (!rest_.empty()) step(take());
        finishToken();
        while (!open_.empty()) close();
        return std::move(root_);
    }

private:
    struct Container {
        std::string name;
        OrbiNode node;
    };

    char take() {
        if (rest_.empty()) throw ReadError("a quotation is not closed");
        const char next = rest_.front();
        rest_.remove_prefix(1);
        return next;
    }

    void step(char character) {
        switch (character) {
            case '{': return open(OrbiNode(OrbiNode::Members()));
            case '[': return open(OrbiNode(OrbiNode::Array()));
            case '}':
            case ']': return close();
            case '"': return readQuotation();
            case ',': return finishToken();
            case ':':
                name_ = std::exchange(token_, "");
                tokenIsQuoted_ = false;
                return;
            default:
                if (Blanks.find(character) == std::string_view::npos) token_ += character;
        }
    }

    void open(OrbiNode container) {
        if (open_.size() == DeepestNesting) throw ReadError("the nesting is too deep");
        open_.push_back({std::exchange(name_, ""), std::move(container)});
        token_.clear();
        tokenIsQuoted_ = false;
    }

    void close() {
        if (open_.empty()) throw ReadError("a closing bracket has no opening one");
        finishToken();
        Container finished = std::move(open_.back());
        open_.pop_back();
        store(std::move(finished.name), std::move(finished.node));
    }

    void finishToken() {
        if (tokenIsQuoted_ || !token_.empty()) store(name_, tokenIsQuoted_ ? OrbiNode(token_) : unquotedValue(token_));
        name_.clear();
        token_.clear();
        tokenIsQuoted_ = false;
    }

    void store(std::string name, OrbiNode node) {
        if (!open_.empty()) {
            open_.back().node.add(std::move(name), std::move(node));
        } else if (root_.isNull()) {
            root_ = std::move(node);
        }
    }

    void readQuotation() {
        tokenIsQuoted_ = true;
        for (char character = take(); character != '"'; character = take()) {
            token_ += character == '\\' ? readEscape() : std::string(1, character);
        }
    }

    std::string readEscape() {
        const char letter = take();
        if (auto character = letter == 'u' ? readCodePoint() : std::nullopt) return encodeUtf8({&*character, 1});
        const std::size_t escape = EscapeLetters.find(letter);
        return {escape != std::string_view::npos ? EscapedCharacters[escape] : letter};
    }

    std::optional<char32_t> readCodePoint() {
        constexpr char32_t High = 0xD800, Low = 0xDC00, Span = 0x400, Replacement = 0xFFFD;
        const auto first = hexUnit(rest_);
        if (!first) return {};
        rest_.remove_prefix(4);
        if (*first < High || *first >= Low + Span) return first;

        const auto second = rest_.starts_with("\\u") ? hexUnit(rest_.substr(2)) : std::nullopt;
        if (*first >= Low || !second || *second < Low || *second >= Low + Span) return Replacement;
        rest_.remove_prefix(6);
        return 0x10000 + (*first - High) * Span + (*second - Low);
    }

    static std::optional<char32_t> hexUnit(std::string_view text) {
        unsigned unit = 0;
        if (text.size() < 4 || std::from_chars(text.data(), text.data() + 4, unit, 16).ptr != text.data() + 4)
            return {};
        return unit;
    }

    std::string_view rest_;
    std::vector<Container> open_;
    OrbiNode root_;
    std::string name_, token_;
    bool tokenIsQuoted_ = false;
};

}  // namespace

OrbiNode OrbiNode::parse(std::string_view json) { return Parser(json).parse(); }

std::string OrbiNode::json() const {
    std::vector<std::string> pieces;
    if (auto* elements = as<Array>()) {
        for (const OrbiNode& element : *elements) pieces.push_back(element.json());
        return '[' + join(pieces, ",") + ']';
    }
    if (auto* members = as<Members>()) {
        for (const auto& [name, member] : *members) pieces.push_back(inQuotes(name) + ':' + member.json());
        return '{' + join(pieces, ",") + '}';
    }
    if (auto* flag = as<bool>()) return *flag ? "true" : "false";
    if (auto* number = as<double>()) return numberText(*number);
    return isNull() ? "null" : inQuotes(text());
}

std::string OrbiNode::text() const {
    if (auto* text = as<std::string>()) return *text;
    if (auto* flag = as<bool>()) return *flag ? "True" : "False";
    return as<double>() || as<Members>() ? json() : "";
}

double OrbiNode::number() const {
    if (auto* number = as<double>()) return *number;
    return as<std::string>() ? parseNumber(text()).value_or(0) : 0;
}

void OrbiNode::add(std::string name, OrbiNode node) {
    if (auto* elements = std::get_if<Array>(&value_)) return elements->push_back(std::move(node));

    Members& members = std::get<Members>(value_);
    const auto find = [&] { return std::ranges::find(members, name, &Members::value_type::first); };
    if (name.empty()) {
        std::size_t serial = members.size();
        do name = fmt::format("_unnamed{}_", serial++);
        while (find() != members.end());
    }
    if (auto existing = find(); existing != members.end()) {
        existing->second = std::move(node);
    } else {
        members.emplace_back(std::move(name), std::move(node));
    }
}

}  // namespace game
