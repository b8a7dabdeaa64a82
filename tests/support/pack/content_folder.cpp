/*
 * Writes test content into a folder of its own, runs the packer on it and opens the bundles that
 * come out. Assets are then looked up in those bundles, so pack() has to run before load() can
 * find anything.
 */
#include "support/pack/content_folder.h"

#include "foundation/resources/common.h"
#include "foundation/resources/tzab.h"
#include "support/sandbox.h"

namespace test {

namespace fs = std::filesystem;
using namespace engine;

ContentFolder::ContentFolder(const Files& files) {
    static int serial = 0;
    // The counter keeps folders of one process apart: content1, content2 and so on.
    const Path folder = Sandbox::folder() / ("content" + std::to_string(++serial));
    options = {folder / "sources", folder / "package", folder / "cache"};
    options.wholeGame = false;
    fs::create_directories(options.content);
    write(files);
}

void ContentFolder::write(const Files& files) const {
    // Files from earlier calls that are not named here stay in place and are packed again.
    for (const auto& [path, text] : files) writeFile(options.content / path, text);
}

pack::Report ContentFolder::pack() {
    const pack::Report report = pack::packContent(options);
    // The exchange empties the list first, so it holds nothing but the bundles opened below.
    for (const auto& bundle : std::exchange(bundles_, {})) game::tzab::unload(bundle, false);
    for (const auto& [path, bytes] : output()) {
        if (path.ends_with(game::Common::EXTENSION)) bundles_.push_back(game::tzab::loadBundle(options.output / path));
    }
    return report;
}

void ContentFolder::packOrThrow() {
    const pack::Report report = pack();
    if (!report.problems.empty()) throw std::runtime_error(join(report.problems, "\n"));
}

ContentFolder::Files ContentFolder::output() const {
    Files files;
    // Before the first pack there may be no output folder, which counts as no files.
    if (!fs::exists(options.output)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(options.output)) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(options.output)] = readFile(entry).value();
    }
    return files;
}

std::shared_ptr<Asset> ContentFolder::loadAsset(const std::string& path) const {
    for (const auto& bundle : bundles_) {
        // The bundles are in the order of their paths, and the first that has the asset wins.
        if (auto asset = bundle->loadAsset(std::string(Bundle::ContentRoot).append(path))) return asset;
    }
    return nullptr;
}

}  // namespace test
