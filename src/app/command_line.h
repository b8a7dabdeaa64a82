#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct CommandLine {
    std::string dataFolder;
    std::string settingsFile;  ///< empty for none
    int width = 1280, height = 720;
    std::optional<std::uint64_t> seed;

    /// Nothing when the help or the version was asked for and printed. Throws, with one line for the
    /// user, when an option is wrong.
    static std::optional<CommandLine> parse(int argc, const char* const* argv);
};

}  // namespace game
