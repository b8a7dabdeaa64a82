/*
 * Holds the settings as one JSON tree, parsed from the compiled-in text on first use and shared by
 * every getter and setter. Lookups go through `member`, which throws for an unknown name or a
 * value of another kind, so settings can be replaced but not added.
 */
#include "engine/base/settings.h"

#include "engine/base/build_info.h"
#include "engine/base/json_value.h"

namespace engine {

namespace {

using Kind = JsonValue::Kind;

JsonValue& current() {
    static JsonValue& settings = *new JsonValue(JsonValue::parse(build::defaultSettings));
    return settings;
}

JsonValue& member(JsonValue& settings, std::string_view name, Kind kind) {
    const auto found = std::ranges::find(settings.keys, name);
    if (found == settings.keys.end()) throw ReadError("there is no setting \"" + std::string(name) + "\"");
    // Names and values are parallel lists: the position of a key is also that of its value.
    JsonValue& value = settings.items[found - settings.keys.begin()];
    if (value.kind != kind) throw ReadError("the setting \"" + std::string(name) + "\" is of another type");
    return value;
}

}  // namespace

std::string Settings::text(std::string_view name) { return member(current(), name, Kind::Text).text; }
// A number beyond int stops at the limit: 3000000000 reads as 2147483647.
int Settings::integer(std::string_view name) { return clampToInt(member(current(), name, Kind::Integer).integer); }
bool Settings::flag(std::string_view name) { return member(current(), name, Kind::Boolean).integer != 0; }

void Settings::override(std::string_view json) {
    const JsonValue changes = JsonValue::parse(json);
    if (changes.kind != Kind::Map) throw ReadError("the settings are not a JSON object");
    // Changes go into a copy, so a throw halfway leaves the current settings as they were.
    JsonValue changed = current();
    for (std::size_t i = 0; i < changes.keys.size(); ++i) {
        // Passing the new value's own kind as the expected one makes a change of type throw.
        member(changed, changes.keys[i], changes.items[i].kind) = changes.items[i];
    }
    current() = std::move(changed);
}

void Settings::setText(std::string_view name, std::string_view value) {
    member(current(), name, Kind::Text).text = value;
}

}  // namespace engine
