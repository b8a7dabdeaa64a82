#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Keys, hosts, addresses and identifiers: the members of config/settings.json, which is compiled in.
/// Asking for a member that the file lacks throws. Change them only before other threads start.
struct Settings {
    static std::string text(std::string_view name);
    static int integer(std::string_view name);
    static bool flag(std::string_view name);

    /// Replaces the members that a JSON object names. Throws, changing nothing, when the text is not
    /// one, names an unknown member or gives one a value of another type.
    static void override(std::string_view json);
    static void setText(std::string_view name, std::string_view value);
};

}  // namespace engine
