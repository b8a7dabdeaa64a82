/*
 * Turns the program's arguments into a CommandLine, with the window's size checked and a data
 * folder filled in. CLI11 stores the options directly in the result, except for the size, which
 * stays text until parsing is over. Wrong values end in an exception whose text is meant for the
 * user.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "engine/base/text.h"
#include "engine/runtime/application.h"

namespace game {

namespace {

constexpr int SmallestSide = 180, LargestSide = 8192;

std::string usualDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts, as the XDG rules ask; a relative or empty one falls through to
    // HOME.
    if (data && *data == '/') return std::string(data) + "/holdout";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("there is no home folder: give --data-dir");
    return std::string(home) + "/.local/share/holdout";
}

int sideOf(const std::string& text) {
    // 0 stands for any side that cannot be used, whether it is no number or out of range. It
    // cannot be mistaken for a real side, as the smallest is 180.
    const int side = engine::parseInt(text).value_or(0);
    return side >= SmallestSide && side <= LargestSide ? side : 0;
}

void readSize(const std::string& text, CommandLine& line) {
    const std::vector<std::string> sides = engine::split(text, 'x');
    line.width = sideOf(sides.front());
    line.height = sideOf(sides.back());
    // The count matters as well: 800x5x600 has a good first and last side, and a lone 800 would
    // serve as both.
    if (sides.size() != 2 || !line.width || !line.height) {
        throw std::runtime_error("--size takes a width and a height from 180 to 8192, such as 1280x720");
    }
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv) {
    CommandLine line;
    std::string size = "1280x720";
    CLI::App app("Holdout, a survival game.", "holdout");
    app.add_option("--data-dir", line.dataFolder, "Where saves and logs are kept; $XDG_DATA_HOME/holdout if not given")
        ->type_name("DIR");
    app.add_option("--settings", line.settingsFile, "A JSON file that overrides single settings")->type_name("FILE");
    app.add_option("--size", size, "The window's size; 1280x720 if not given")->type_name("WxH");
    app.add_option("--seed", line.seed, "Fixes the game's chance")->type_name("N");
    app.set_version_flag("--version", "holdout " + engine::Application::version());
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        app.exit(request);
        return {};
    }
    readSize(size, line);
    // Looked up only when no folder was given, so a missing HOME does no harm to someone who uses
    // --data-dir.
    if (line.dataFolder.empty()) line.dataFolder = usualDataFolder();
    return line;
}

}  // namespace game
