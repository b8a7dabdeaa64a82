#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Small device-wide values, kept in a file of the data folder that only its owner can read. A change
/// reaches the disk at once. A damaged file reads as empty. Main thread only.
struct Preferences {
    static bool has(std::string_view key);
    static int getInt(std::string_view key, int fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string_view value);
    /// Keys with their values, in one write: the disk has all of them or none.
    static void setStrings(const std::vector<std::pair<std::string, std::string>>& entries);
    static void remove(std::string_view key);
};

}  // namespace engine
