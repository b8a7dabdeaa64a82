// A bundle file, as it is installed and as the server keeps it.

#include <cstring>

#include "engine/assets/bundle_format.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/compression.h"
#include "foundation/resources/common.h"
#include "foundation/resources/tz_decode_stream.h"
#include "harness.h"

namespace fuzz {

namespace {

// Bounds what one compressed input may unpack to: 1 << 20 is 1048576 bytes.
constexpr std::size_t LongestUnpacked = 1 << 20;

// Nothing here is wrapped in attempt: a bad file has to be refused by a null bundle, and an
// exception from opening or loading is a finding.
void openAndLoad(std::string file) {
    const auto bundle = Bundle::open(std::make_shared<TzDecodeStream>(InputStream::ofBytes(file), scramble::key()));
    if (!bundle) return;
    for (const std::string& name : bundle->assetNames()) bundle->loadAsset(name);
    Bundle::loadScene("camp");
    bundle->unload(true);
}

/// Puts the header's length and hash right, as a hostile server would: chance alone never gets past them.
std::string resealed(std::string file) {
    using namespace engine::detail;
    // Too short to hold the header fields that are rewritten below, so it goes back unchanged.
    if (file.size() < EntriesAt) return file;
    std::uint64_t numbers[2];
    std::memcpy(numbers, &file[HashedFrom], sizeof numbers);
    // Both names refer into the array, so setting length changes what is copied back into the
    // file.
    auto& [length, indexEnd] = numbers;
    length = file.size();
    std::memcpy(&file[HashedFrom], numbers, sizeof numbers);
    // The length has to be written first, since it lies inside the hashed range. The end is the
    // input's own number: if it lies beyond the file, or below HashedFrom so that the subtraction
    // wraps, substr stops at the file's end.
    const Hash128 hash = Hash128::of(file.substr(HashedFrom, indexEnd - HashedFrom));
    const std::uint64_t halves[] = {hash.high, hash.low};
    std::memcpy(&file[HashAt], halves, sizeof halves);
    return file;
}

}  // namespace

std::vector<std::string> prepare() {
    std::vector<std::string> seeds;
    for (const char* name : {"AssetBundle", "shader_ab", "std_ab", "weather_ab"}) {
        std::vector<PackedAsset> assets;
        for (const auto& [path, bytes] : shippedAssets(name)) assets.push_back({path, bytes});
        const std::string installed = readFile(Common::GetInitialFileFullName(name)).value();
        seeds.insert(seeds.end(), {writeBundle(assets), installed, lzmaCompress(installed)});
    }
    return seeds;
}

void run(std::string_view input) {
    // Input that does not unpack is opened as it stands. The second call always takes the raw
    // bytes, with the header made to match them.
    openAndLoad(lzmaDecompress(input, LongestUnpacked).value_or(std::string(input)));
    openAndLoad(resealed(std::string(input)));
}

}  // namespace fuzz
