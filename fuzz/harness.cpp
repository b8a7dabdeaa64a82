/*
 * Connects the fuzz targets to libFuzzer and gives them their shipped data. At the start the
 * sandbox is made, then the target's prepare runs, and its seeds are written out if a corpus
 * folder was named. After that each input goes to the target's run with the random numbers seeded
 * anew. The helpers read bundles through a decoding stream, and the tables are one such bundle
 * whose texts are decoded once more.
 */
#include "harness.h"

#include <fstream>

#include "engine/assets/bundle_format.h"
#include "foundation/resources/common.h"
#include "foundation/resources/tz_decode_stream.h"
#include "support/sandbox.h"

namespace fuzz {

// Splits at the first separator only: "a\nb\nc" gives "a" and "b\nc". Without a separator the
// whole input is the first part and the second is empty.
std::pair<std::string, std::string> cut(std::string_view input, char separator) {
    const std::size_t at = input.find(separator);
    return {std::string(input.substr(0, at)), at == input.npos ? "" : std::string(input.substr(at + 1))};
}

std::vector<std::pair<std::string, std::string>> shippedAssets(const std::string& bundle) {
    // The index and all the reads share this one stream, so it has to outlive the loop.
    TzDecodeStream stream(InputStream::openFile(Common::GetInitialFileFullName(bundle)), scramble::key());
    const engine::detail::BundleIndex index(stream);
    std::vector<std::pair<std::string, std::string>> assets;
    for (const auto& entry : index.entries()) assets.emplace_back(entry.name, index.read(stream, entry));
    return assets;
}

std::vector<std::pair<std::string, std::string>> shippedTables() {
    auto tables = shippedAssets("cfg_ab");
    for (auto& [name, text] : tables) {
        // Drops the folder and the extension: cfg/item.csv under the content root becomes item.
        name = Path(name).lexically_relative(Path(Bundle::ContentRoot) / "cfg").replace_extension();
        text = scramble::table(text);
    }
    return tables;
}

void putFile(const std::string& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace fuzz

/// A first argument that is no option and no file is the corpus, which gets the seeds.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: the engine's own statics end before it would.
    [[maybe_unused]] static const test::Sandbox* volatile sandbox = new test::Sandbox;
    // The sandbox's destructor never runs, so its folder is removed here when the process exits.
    std::atexit([] { std::filesystem::remove_all(test::Sandbox::folder()); });

    // Needs the sandbox, and runs even when no seeds are wanted, since it also sets up what run
    // relies on.
    const std::vector<std::string> seeds = fuzz::prepare();
    const std::string corpus = *argc > 1 ? (*argv)[1] : "-";
    // The "-" that stands in for a missing argument ends here as an option does.
    if (corpus.starts_with('-') || engine::fileExists(corpus)) return 0;
    std::filesystem::create_directories(corpus);
    for (std::size_t i = 0; i < seeds.size(); ++i) fuzz::putFile(corpus + "/seed-" + std::to_string(i), seeds[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    // With the same start for every input, a finding can be repeated from its bytes alone.
    engine::Random::seed(1);
    fuzz::run({data, size});
    return 0;
}
