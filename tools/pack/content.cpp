/*
 * Keeps assets under lower-case paths and answers whether an asset or a text key exists.
 */
#include "pack/content.h"

#include <algorithm>

namespace pack {

// The items sit in a std::map, so the returned reference survives later additions.
Item& Content::add(std::string path, Place origin, std::string bytes) {
    if (!isSafeRelativePath(path)) throw ContentError(origin, inQuotes(path) + " cannot be the path of an asset");
    const auto [entry, isNew] = items.try_emplace(toLower(path), Item{path, origin, std::move(bytes)});
    // The asset that came first stays as it was, and the error names both places.
    if (!isNew) throw ContentError(origin, inQuotes(path) + " is also made by " + entry->second.origin.text());
    return entry->second;
}

bool Content::hasAsset(std::string_view path) const {
    const auto found = items.find(toLower(path));
    return found != items.end() && found->second.isShipped();
}

bool Content::hasText(std::string_view key) const {
    const auto strings = tables.find("cfg/string.csv");
    return strings != tables.end() && strings->second.find(key);
}

bool isTextKey(std::string_view text) {
    // The test of the ending also turns down a bare "s_".
    return text.starts_with("s_") && !text.ends_with('_') &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace pack
