/*
 * Reads the command line, packs the content and reports the outcome. Problems and failures go to
 * the error stream, the summary to standard output.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/base/settings.h"
#include "pack/packer.h"

int main(int argc, char** argv) {
    pack::Options options;
    std::string settings;
    CLI::App command("Checks Holdout's content and packs it into bundles.");
    command.add_option("content", options.content, "The folder of sources")->required()->check(CLI::ExistingDirectory);
    command.add_option("output", options.output, "The folder to write")->required();
    command.add_option("--cache", options.cache, "Keeps rendered media between runs (default: OUTPUT-cache)");
    command.add_option("--resource-version", options.version, "Such as 1.2")->check(CLI::Number)->capture_default_str();
    command.add_option("--settings", settings, "Overrides members of the default settings")->check(CLI::ExistingFile);
    command.add_flag("--server", options.forServer, "Write the resource server's layout, with compressed bundles");
    command.add_flag("--fixtures", options.fixtures, "Include the folder of fixtures for tests and benchmarks");
    command.add_flag("--keep-going", options.keepGoing, "List the problems, but write the set all the same");
    // Returns from main by itself on bad arguments or a request for help.
    CLI11_PARSE(command, argc, argv);

    try {
        // The added slash makes "out" and "out/" alike: both give "out-cache", beside the output
        // folder and not inside it.
        if (options.cache.empty()) options.cache = (options.output / "").parent_path().concat("-cache");
        // Comes before packing, so that the work already sees the changed settings.
        if (!settings.empty()) engine::Settings::override(engine::readFile(settings).value_or(""));
        const pack::Report report = pack::packContent(options);
        for (const std::string& problem : report.problems)
            fmt::print(stderr, "{}{}\n", (options.content / "").string(), problem);
        // Nothing has been written in this case. With --keep-going the problems are listed, yet
        // the exit code is that of success.
        if (!report.problems.empty() && !options.keepGoing) return EXIT_FAILURE;
        fmt::print("{} assets, {} rendered, {} files written\n", report.assets, report.rendered, report.written);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "holdout-pack: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
