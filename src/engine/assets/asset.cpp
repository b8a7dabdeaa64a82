/*
 * Keeps the table from file extension to asset class and uses it to turn packed bytes into an
 * asset. Extensions without a class become a TextAsset.
 */
#include "engine/assets/asset.h"

#include <filesystem>
#include <map>

#include "engine/base/json_value.h"

namespace engine {

namespace {

using Factory = std::shared_ptr<Asset> (*)();

// Built on first use, because ENGINE_ASSET registers from static initialisers, whose order across
// source files is not fixed.
std::map<std::string, Factory>& factories() {
    static std::map<std::string, Factory> byExtension;
    return byExtension;
}

}  // namespace

bool detail::registerAsset(std::string_view extension, Factory create) {
    return factories().emplace(extension, create).second;
}

std::string Asset::name() const { return std::filesystem::path(path_).stem(); }

void DocumentAsset::decode(std::string_view bytes, const AssetResolver& resolve) {
    const ContentContext content{.asset = resolve};
    JsonReader(JsonValue::parse(bytes), &content).record([&](Fields& list) { fields(list); });
    loaded();
}

std::shared_ptr<Asset> decodeAsset(const std::string& path, std::string_view bytes, const AssetResolver& resolve) {
    // The extension keeps its dot, as the registered keys do: "a/Wall.MAT" looks for ".mat".
    const auto factory = factories().find(toLower(std::filesystem::path(path).extension().string()));
    std::shared_ptr<Asset> asset = factory == factories().end() ? std::make_shared<TextAsset>() : factory->second();
    asset->path_ = path;
    asset->decode(bytes, resolve);
    return asset;
}

}  // namespace engine
