/*
 * Turns YAML text into a tree of values that remember their lines, gives checked access to it and
 * writes it as JSON. Parsing loads the text with yaml-cpp and copies its nodes recursively,
 * merging shared maps on the way, so later steps never touch the YAML nodes. Scalars stay text:
 * whether a plain one is a number is worked out at each reading, by one test that the accessors
 * and the JSON writer share.
 */
#include "pack/value.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pack {

namespace {

// An anchor that contains itself would make convert recurse without end. The root has depth 0, so
// a value at depth 200 still passes and one at 201 is refused, even if it is merely nested that
// deeply.
constexpr int DeepestNesting = 200;

Value convert(const YAML::Node& node, const Source& source, int depth);

void convertMembers(const YAML::Node& node, Value& map, int depth) {
    std::vector<Value> shared;
    for (const auto& pair : node) {
        Value member = convert(pair.second, *map.source, depth + 1);
        member.key = pair.first.Scalar();
        member.line = pair.first.Mark().line + 1;
        if (member.key == "<<") {
            // Kept until the loop is over, so the map's own members win wherever the merge key
            // stands among them.
            shared = member.isList() ? member.items : std::vector{member};
            continue;
        }
        if (map.find(member.key)) member.fail(inQuotes(member.key) + " is given twice");
        map.items.push_back(std::move(member));
    }
    for (const Value& other : shared) {
        for (const Value& member : other.members()) {
            // The first map to give a name wins: merging [{a: 1}, {a: 2, b: 3}] yields a = 1 and b
            // = 3. Merged members keep the line where they were first written.
            if (!map.find(member.key)) map.items.push_back(member);
        }
    }
}

Value convert(const YAML::Node& node, const Source& source, int depth) {
    // Marks count lines from 0, places from 1. A null node matches none of the branches below and
    // so stays Null.
    Value value{.source = &source, .line = node.Mark().line + 1};
    if (depth > DeepestNesting) value.fail("an anchor is used inside itself");
    if (node.IsScalar()) {
        // yaml-cpp tags an unquoted scalar without a tag of its own as "?". Only those may later
        // read as numbers or booleans.
        value.kind = node.Tag() == "?" ? Value::Kind::Plain : Value::Kind::Quoted;
        value.text = node.Scalar();
    } else if (node.IsSequence()) {
        value.kind = Value::Kind::List;
        for (const auto& element : node) value.items.push_back(convert(element, source, depth + 1));
    } else if (node.IsMap()) {
        // The kind must be set before the members are converted, because find answers only for
        // maps and duplicates would otherwise go unnoticed.
        value.kind = Value::Kind::Map;
        convertMembers(node, value, depth);
    }
    return value;
}

// The comparison also catches negative zero, which would otherwise print as "-0".
std::string numberText(double number) { return number == 0 ? "0" : fmt::format("{:.15g}", number); }

void writeText(std::string_view text, std::string& json) {
    json += '"';
    // Unsigned, so that UTF-8 bytes above 127 don't compare as less than a space and are copied
    // unchanged.
    for (const unsigned char c : text) {
        if (c < ' ' || c == '"' || c == '\\') {
            json += fmt::format("\\u{:04x}", c);
        } else {
            json += static_cast<char>(c);
        }
    }
    json += '"';
}

void write(const Value& value, std::string& json) {
    if (value.isNull()) {
        json += "null";
    } else if (const std::optional<double> number = value.asNumber()) {
        json += numberText(*number);
    } else if (value.kind == Value::Kind::Plain && (value.text == "true" || value.text == "false")) {
        json += value.text;
    } else if (value.isScalar()) {
        writeText(value.text, json);
    } else {
        json += value.isMap() ? '{' : '[';
        for (const Value& item : value.items) {
            if (&item != value.items.data()) json += ',';
            if (value.isMap()) {
                writeText(item.key, json);
                json += ':';
            }
            write(item, json);
        }
        json += value.isMap() ? '}' : ']';
    }
}

}  // namespace

Value Value::parse(const Source& source) {
    try {
        return convert(YAML::Load(source.bytes), source, 0);
    } catch (const YAML::Exception& error) {
        throw ContentError(source.at(error.mark.line + 1), error.msg);
    }
}

// The sum 0.1 + 0.2 becomes "0.3", and -0.000001 becomes "0".
Value Value::madeNumber(double number) const {
    if (!std::isfinite(number)) fail("the result is not a number");
    // Five decimals hide the last bits, in which maths libraries differ.
    return made(Kind::Plain, numberText(std::round(number * 1e5) / 1e5));
}

Value Value::madeVector(double x, double y, double z) const {
    Value vector = made(Kind::List);
    vector.items = {madeNumber(x), madeNumber(y), madeNumber(z)};
    return vector;
}

std::optional<double> Value::asNumber() const {
    if (kind != Kind::Plain) return std::nullopt;
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be used up, so "12px" is no number; "inf" and "nan" parse but are turned
    // down as not finite.
    return error == std::errc() && stop == end && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

double Value::number() const {
    const std::optional<double> number = asNumber();
    if (!number) fail("a number is needed here");
    return *number;
}

std::vector<double> Value::numbers() const {
    std::vector<double> numbers;
    for (const Value& element : elements()) numbers.push_back(element.number());
    return numbers;
}

const std::string& Value::scalar() const {
    if (!isScalar()) fail("a text is needed here");
    return text;
}

const std::vector<Value>& Value::members() const {
    if (!isMap() && !isNull()) fail("a map is needed here");
    return items;
}

const std::vector<Value>& Value::elements() const {
    if (!isList() && !isNull()) fail("a list is needed here");
    return items;
}

void Value::allowOnly(std::initializer_list<std::string_view> names) const {
    for (const Value& member : members()) {
        if (std::ranges::find(names, member.key) != names.end()) continue;
        // Fails on the member, not the map, so the error points at the line of the unknown name.
        member.fail(fmt::format("unknown member \"{}\"; there are {}", member.key, fmt::join(names, ", ")));
    }
}

// The pointer leads into items, so adding or removing members may invalidate it.
const Value* Value::find(std::string_view name) const {
    const auto found = std::ranges::find(items, name, &Value::key);
    return isMap() && found != items.end() ? &*found : nullptr;
}

Value* Value::find(std::string_view name) { return const_cast<Value*>(std::as_const(*this).find(name)); }

const Value& Value::require(std::string_view name) const {
    const Value* member = find(name);
    if (!member) fail(inQuotes(name) + " is needed here");
    return *member;
}

Value& Value::set(std::string name, Value value) {
    // Comes first because find answers only for maps; this is also how a Null value becomes one. A
    // replaced member keeps its position.
    kind = Kind::Map;
    value.key = std::move(name);
    Value* member = find(value.key);
    return member ? *member = std::move(value) : items.emplace_back(std::move(value));
}

std::optional<Value> Value::take(std::string_view name) {
    Value* member = find(name);
    if (!member) return std::nullopt;
    // Moved out before erase shifts the later members down over its slot.
    Value taken = std::move(*member);
    items.erase(items.begin() + (member - items.data()));
    return taken;
}

std::string Value::json() const {
    std::string json;
    write(*this, json);
    return json;
}

}  // namespace pack
