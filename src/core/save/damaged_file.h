#pragma once

#include <optional>

#include "engine/base/files.h"
#include "engine/base/json.h"

namespace game {

/// Logs the problem and renames the file to "NAME.damaged", or "NAME.damaged2" and so on. Never throws.
void keepAside(const engine::Path& file, std::string_view problem);
/// Whether that has ever happened to a file of this name.
bool wasKeptAside(const engine::Path& file);

/// Whether something of that name is there, be it a file or not.
bool anythingAt(const engine::Path& file);

/// The record in a JSON file; nothing when the file is missing, or damaged and now kept aside. So is
/// whatever else stands in its place, such as a folder, which would keep the file from being written.
template <class T>
std::optional<T> readOrKeepAside(const engine::Path& file) {
    if (!anythingAt(file)) return std::nullopt;
    try {
        std::optional<std::string> text = engine::readFile(file);
        if (!text) throw engine::ReadError("it cannot be read as a file");
        return engine::fromJson<T>(*text);
    } catch (const engine::ReadError& damage) {
        keepAside(file, damage.what());
        return std::nullopt;
    }
}

}  // namespace game
