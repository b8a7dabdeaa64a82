#pragma once

#include <optional>

#include "engine/base/files.h"
#include "engine/base/json.h"

namespace game {

/// Logs the problem and renames the file to "NAME.damaged", or "NAME.damaged2" and so on. Never throws.
void keepAside(const engine::Path& file, std::string_view problem);
/// Whether that has ever happened to a file of this name.
bool wasKeptAside(const engine::Path& file);

/// The record in a JSON file; nothing when the file is missing, or damaged and now kept aside.
template <class T>
std::optional<T> readOrKeepAside(const engine::Path& file) {
    if (!engine::fileExists(file)) return std::nullopt;
    try {
        return engine::fromJson<T>(engine::readFile(file).value_or(""));
    } catch (const engine::ReadError& damage) {
        keepAside(file, damage.what());
        return std::nullopt;
    }
}

}  // namespace game
