/*
 * Parses JSON text into a JsonValue tree. JsonValue::parse hands a TreeBuilder to the library's
 * event parser; each value goes into the innermost open container, or becomes the root when none
 * is open. Malformed or too deeply nested text ends the parse with a ReadError.
 */
#include <nlohmann/json.hpp>

#include "engine/base/json_value.h"

namespace engine {

namespace {

using Kind = JsonValue::Kind;

/// Builds the tree from the parser's events. The library's own ordered tree is several times slower.
class TreeBuilder {
public:
    JsonValue root;

    bool null() { return add({}); }
    bool boolean(bool value) { return add({.kind = Kind::Boolean, .integer = value}); }
    bool number_integer(std::int64_t value) { return add({Kind::Integer, value, static_cast<double>(value)}); }
    bool number_unsigned(std::uint64_t value) {
        // 9223372036854775807 still fits and stays an integer; one more becomes a real and may
        // lose digits.
        if (std::in_range<std::int64_t>(value)) return number_integer(static_cast<std::int64_t>(value));
        return number_float(static_cast<double>(value), {});
    }
    bool number_float(double value, const std::string&) { return add({.kind = Kind::Real, .real = value}); }
    bool string(std::string& value) { return add({.kind = Kind::Text, .text = value}); }
    bool binary(nlohmann::json::binary_t&) { return false; }

    bool start_object(std::size_t) { return open(Kind::Map); }
    bool key(std::string& name) {
        // The value's own event follows and appends the item, which keeps keys and items at equal
        // indexes. A repeated name is stored twice.
        open_.back()->keys.push_back(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Kind::List); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string&, const std::exception&) {
        // This has to throw, because parse does not look at the result of sax_parse.
        throw ReadError("malformed JSON at byte " + std::to_string(position));
    }

private:
    static constexpr std::size_t Deepest = 128;
    static constexpr std::size_t UsualMembers = 8;

    JsonValue& next() { return open_.empty() ? root : open_.back()->items.emplace_back(); }
    bool add(JsonValue value) {
        next() = std::move(value);
        return true;
    }
    bool open(Kind kind) {
        // Destroying the tree recurses once for each level, so the depth needs a bound.
        if (open_.size() == Deepest) throw ReadError("the JSON nests too deeply");
        JsonValue& container = next();
        container.kind = kind;
        if (kind == Kind::Map) {
            container.keys.reserve(UsualMembers);
            container.items.reserve(UsualMembers);
        }
        open_.push_back(&container);
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    // The pointers stay valid because only the innermost container grows: a parent's items cannot
    // move while one of its children is open.
    std::vector<JsonValue*> open_;
};

}  // namespace

JsonValue JsonValue::parse(std::string_view text) {
    TreeBuilder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

const JsonValue* JsonValue::find(std::string_view key) const {
    // Of repeated names the first is found. Values that are not maps have no keys and so give
    // null.
    const auto found = std::ranges::find(keys, key);
    return found == keys.end() ? nullptr : &items[found - keys.begin()];
}

}  // namespace engine
