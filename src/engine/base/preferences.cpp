/*
 * Keeps integers and texts in memory and mirrors them to one JSON file in the data folder. Each
 * access goes through `values()`, which loads the file on first use and again when the data folder
 * changes. Setters change memory first and then rewrite the whole file.
 */
#include "engine/base/preferences.h"

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace engine {

namespace {

/// A key is in at most one of the two maps.
struct Values {
    OrderedMap<std::string, int> integers;
    OrderedMap<std::string, std::string> texts;

    void fields(Fields& f) { ENGINE_FIELDS(f, integers, texts); }
};

Path file() { return Path(Application::folders().data) / "preferences.json"; }

Values load() {
    try {
        // A file that isn't there gives the empty values below without a warning.
        if (const auto text = readFile(file())) return fromJson<Values>(*text);
    } catch (const ReadError& error) {
        // Execution goes on to the empty result, so the next save replaces the damaged file.
        Log::warning(std::string("The preferences are damaged: ") + error.what());
    }
    return {};
}

Values& values() {
    static Values loaded;
    static std::optional<std::string> folder;
    // The optional starts without a value, which equals no string, so the first call always loads.
    if (folder != Application::folders().data) {
        folder = Application::folders().data;
        loaded = load();
    }
    return loaded;
}

/// When the disk refuses, the values still hold for this run.
void save() {
    try {
        writeFile(file(), toJson(values()), FileAccess::OwnerOnly);
    } catch (const std::system_error& error) {
        Log::error(std::string("The preferences cannot be saved: ") + error.what());
    }
}

}  // namespace

bool Preferences::has(std::string_view key) {
    return values().integers.contains(std::string(key)) || values().texts.contains(std::string(key));
}

int Preferences::getInt(std::string_view key, int fallback) {
    const auto found = values().integers.find(std::string(key));
    // An entry stored as text is not converted: asking for it as an integer gives the fallback.
    return found == values().integers.end() ? fallback : found->second;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) {
    const auto found = values().texts.find(std::string(key));
    return found == values().texts.end() ? std::string(fallback) : found->second;
}

void Preferences::setInt(std::string_view key, int value) {
    // Dropping the key from the other map keeps it in at most one, so a change of type leaves no
    // stale value.
    values().texts.erase(std::string(key));
    values().integers[std::string(key)] = value;
    save();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    setStrings({{std::string(key), std::string(value)}});
}

void Preferences::setStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    for (const auto& [key, value] : entries) {
        values().integers.erase(key);
        values().texts[key] = value;
    }
    // One save after the loop puts all entries in the same write. If a key is repeated, its last
    // value wins.
    save();
}

void Preferences::remove(std::string_view key) {
    // Both erasures run and their counts are added, so the file is rewritten only if something was
    // removed.
    if (values().integers.erase(std::string(key)) + values().texts.erase(std::string(key)) > 0) save();
}

}  // namespace engine
