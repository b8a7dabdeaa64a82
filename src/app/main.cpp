/*
 * Starts the desktop game and sees it through to its end. The arguments are parsed first, then
 * settings, folders and random numbers are made ready before the window opens and the engine is
 * launched. Each of these steps reports failure by throwing, and main turns that into one line on
 * stderr and exit code 1.
 */
#include <cstdio>
#include <random>

#include "app/command_line.h"
#include "app/wiring.h"
#include "desktop/events.h"
#include "desktop/main_loop.h"
#include "desktop/sdl_speaker.h"
#include "desktop/window.h"
#include "engine/assets/bundle.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/runtime/application.h"
#include "foundation/prelude.h"

namespace game {
namespace {

namespace fs = std::filesystem;

void applySettings(const std::string& file) {
    const std::optional<std::string> json = readFile(file);
    if (!json) throw std::runtime_error("the settings file " + file + " cannot be read");
    try {
        Settings::override(*json);
    } catch (const ReadError& error) {
        // Puts the file's name in front, since the reader's message is about the JSON text it was
        // given.
        throw std::runtime_error(file + ": " + error.what());
    }
}

void prepareFolders(const std::string& dataFolder) {
    std::error_code error;
    // Making the cache folder makes the data folder above it too. The error code is used so that
    // the message can name the folder.
    fs::create_directories(fs::path(dataFolder) / "cache", error);
    if (error) throw std::runtime_error("the data folder " + dataFolder + " cannot be made: " + error.message());
    // canonical fails on a path that does not exist, so this has to follow the creation.
    const fs::path data = fs::canonical(dataFolder);
    // On Linux this link leads to the running program: /opt/holdout/bin/holdout gives
    // /opt/holdout/package, whatever the working folder is.
    const fs::path package = fs::canonical("/proc/self/exe").parent_path().parent_path() / "package";
    Application::setFolders({data, data / "cache", package});
    // Can only be asked once the folders are set.
    if (!Bundle::builtIn()) throw std::runtime_error("the game's content is missing from " + package.string());
}

void play(const CommandLine& line) {
    if (!line.settingsFile.empty()) applySettings(line.settingsFile);
    prepareFolders(line.dataFolder);
    Random::seed(line.seed.value_or(std::random_device()()));

    // Declared first, so it is destroyed last, after the speaker has been taken out.
    Window window({.title = "坚守 Holdout", .width = line.width, .height = line.height});
    Speaker::install(openSdlSpeaker());
    Application::setUrlOpener(openInBrowser);
    wireUp();
    launch();
    runMainLoop(window);
    shutDown();
    Speaker::install(nullptr);
}

}  // namespace
}  // namespace game

int main(int argc, char** argv) {
    try {
        // No line means that the help or the version was printed, which counts as success.
        if (const auto line = game::CommandLine::parse(argc, argv)) game::play(*line);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "holdout: %s\n", failure.what());
        return 1;
    }
}
