/*
 * Runs the built program once for each set of options and checks its exit status and that it
 * printed a single line with the expected words.
 */
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "support/app/process.h"
#include "support/folders.h"
#include "support/sandbox.h"

namespace test {
namespace {

TEST(Program, EndsWithOneClearLineWhenItCannotStart) {
    const std::string settings = Sandbox::folder() / "settings.json";
    // This is readable JSON with an unknown name, so it tests another refusal than the path with
    // an x added, where there is no file.
    engine::writeFile(settings, R"({"resourceHots": "example.org"})");
    const struct {
        Process::Command options;
        const char* line;
        int status;
    } cases[] = {
        {{"--version"}, "holdout 1.", 0},
        {{"--fly"}, "--fly", 1},
        {{"--size", "1280"}, "--size takes a width and a height", 1},
        {{"--seed", "many"}, "--seed", 1},
        {{"--settings", settings + "x"}, "cannot be read", 1},
        {{"--settings", settings}, "there is no setting \"resourceHots\"", 1},
        {{"--data-dir", settings}, "cannot be made", 1},
        {{}, "no display", 1},
    };
    for (const auto& [options, line, status] : cases) {
        // Without the display variables and the driver choice, the run with no options finds no
        // display even on a desktop.
        Process::Command command{"env",
                                 "-u",
                                 "DISPLAY",
                                 "-u",
                                 "WAYLAND_DISPLAY",
                                 "-u",
                                 "SDL_VIDEODRIVER",
                                 "XDG_RUNTIME_DIR=" + Sandbox::folder().string(),
                                 "XDG_DATA_HOME=" + Sandbox::folder().string(),
                                 buildFolder() / "bin/holdout"};
        command.insert(command.end(), options.begin(), options.end());
        Process program(command);
        EXPECT_EQ(program.wait(), status) << line;
        // Splitting at the newline leaves an empty last piece, so a second line fails here, and so
        // does a missing newline.
        EXPECT_THAT(engine::split(program.output(), '\n'), testing::ElementsAre(testing::HasSubstr(line), ""));
    }
}

}  // namespace
}  // namespace test
