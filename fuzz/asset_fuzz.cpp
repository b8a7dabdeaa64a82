// What a whole bundle may hold: an asset's name on the first line, then its bytes.

#include <map>

#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/runtime/scenes.h"
#include "harness.h"
#include "support/folders.h"
#include "support/frames.h"

namespace fuzz {

namespace {

// Longer files are left out of the seeds, except those under fixtures/. They stay in shipped
// either way, so a seed that refers to them still resolves.
constexpr std::size_t LongestSeed = 6000;

std::map<std::string, std::string> shipped;
// Filled on demand and kept for the whole process, so an asset that many inputs refer to is
// decoded once and then shared.
std::map<std::string, std::shared_ptr<Asset>> decoded;

// Answers null for a path that was not shipped. It hands itself to decodeAsset, so an asset's
// references come back here and are decoded in turn.
std::shared_ptr<Asset> resolve(const std::string& path) {
    const auto source = shipped.find(toLower(path));
    if (source == shipped.end()) return nullptr;
    // Decoding may add further entries meanwhile; std::map does not move its elements, so this
    // reference stays valid. If decoding throws, the entry stays null and the next call tries
    // again.
    std::shared_ptr<Asset>& asset = decoded[source->first];
    if (!asset) asset = decodeAsset(path, source->second, resolve);
    return asset;
}

}  // namespace

std::vector<std::string> prepare() {
    test::useFixturePackage();
    for (const char* bundle : {"fixtures", "fx", "item", "mon", "obj", "role", "scene_camp", "std", "ui", "weather"}) {
        for (const auto& [name, bytes] : shippedAssets(std::string(bundle) + "_ab")) {
            shipped[toLower(name.substr(Bundle::ContentRoot.size()))] = bytes;
        }
    }
    // Templates with the game's own components do not decode here, and are left out.
    std::vector<std::string> seeds;
    for (const auto& [path, bytes] : shipped) {
        const bool isSmall = bytes.size() <= LongestSeed || path.starts_with("fixtures/");
        // The cheap checks come first, so a picture or an overlong file is never decoded here.
        if (isSmall && !path.ends_with(".png") && attempt([&] { resolve(path); })) seeds.push_back(path + '\n' + bytes);
    }
    seeds.push_back("a.mp3\n" + shippedAssets("audio_ab").front().second.substr(0, 1000));
    // Whatever is not a .png counts as SIZE_MAX, so the smallest picture wins.
    seeds.push_back("a.png\n" + std::ranges::min(shippedAssets("images_ab"), {}, [](const auto& asset) {
                                    return asset.first.ends_with(".png") ? asset.second.size() : SIZE_MAX;
                                }).second);
    return seeds;
}

void run(std::string_view input) {
    const auto [path, bytes] = cut(input);
    attempt([&] {
        const auto made = std::dynamic_pointer_cast<Template>(decodeAsset(path, bytes, resolve));
        if (!made) return;
        made->instantiate();
        test::runFrames(3);
    });
    // Stands outside the attempt, so objects are also cleared away when instantiating or a frame
    // threw halfway. An exception from here on leaves run and counts as a finding.
    for (Ref<Object> root : Scenes::roots()) destroy(root);
    test::runFrames();
}

}  // namespace fuzz
