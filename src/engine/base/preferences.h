#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Small device-wide values, kept in a file of the data folder that only its owner can read. A change
/// reaches the disk at once. A damaged file reads as empty. Main thread only.
struct Preferences {
    static bool has(std::string_view key);
    static int getInt(std::string_view key, int fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string_view value);
    static void remove(std::string_view key);
};

}  // namespace engine
