#include "foundation/resources/manifests.h"

#include "foundation/resources/common.h"

namespace game {

namespace {

template <class Map>
const typename Map::mapped_type* lookUp(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

bool ResourcesManifest::Load(const std::string& file_name) {
    ResourcesManifestData loaded;
    if (!JsonFileReader::ReadFromFile(loaded, file_name)) return false;
    std::vector<std::string> names;
    for (const auto& [name, bundle] : loaded.AssetBundles) {
        names.push_back(name);
        if (Common::IsBundleName(name) && bundle.AssetBundleName == name) continue;
        Log::error(format("{0}: the bundle \"{1}\" has a name that is not allowed", file_name, name));
        return false;
    }
    if (Common::HaveCaseClash(names)) {
        Log::error(file_name + ": two bundles have names that differ only in case");
        return false;
    }
    Data = std::move(loaded);
    Build();
    return true;
}

void ResourcesManifest::Build() {
    AssetTable.clear();
    SceneTable.clear();
    for (const auto& [name, bundle] : Data.AssetBundles) {
        for (const std::string& asset : bundle.Assets) AssetTable[asset].push_back(bundle.AssetBundleName);
        for (const std::string& scene : bundle.Scenes) SceneTable.try_emplace(scene, bundle.AssetBundleName);
    }
}

const ResourcesManifestData::AssetBundle* ResourcesManifest::Find(const std::string& assetbundlename) const {
    return lookUp(Data.AssetBundles, assetbundlename);
}

const ResourcesManifestData::Scene* ResourcesManifest::FindScene(const std::string& scene_name) const {
    return lookUp(Data.Scenes, scene_name);
}

std::vector<std::string> ResourcesManifest::GetAllAssetBundleName(const std::string& asset) const {
    const auto* names = lookUp(AssetTable, asset);
    return names ? *names : std::vector<std::string>{};
}

std::string ResourcesManifest::GetAssetBundleNameByScene(const std::string& scene_path) const {
    const std::string* name = lookUp(SceneTable, scene_path);
    return name ? *name : "";
}

std::string ResourcesManifest::GetAssetBundleNameBySceneLevelName(const std::string& scene_name) const {
    const auto* scene = FindScene(scene_name);
    return scene ? GetAssetBundleNameByScene(scene->ScenePath) : "";
}

bool ResourcesManifest::IsPermanent(const std::string& assetbundlename) const {
    const auto* bundle = Find(assetbundlename);
    return bundle && (bundle->IsPermanent || bundle->IsStartupLoad);
}

std::int64_t ResourcesManifest::GetAssetBundleSize(const std::string& name) const {
    const auto* bundle = Find(name);
    return bundle ? bundle->Size : 0;
}

std::int64_t ResourcesManifest::GetAssetBundleCompressSize(const std::string& name) const {
    const auto* bundle = Find(name);
    return bundle ? bundle->CompressSize : 0;
}

std::vector<std::string> ResourcesManifest::nativeBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, bundle] : Data.AssetBundles) {
        if (bundle.IsNative || Data.IsAllNative) names.push_back(name);
    }
    return names;
}

const ResourcesPackagesData::Package* ResourcesPackages::Find(const std::string& name) const {
    return lookUp(Data.Packages, name);
}

std::optional<std::string> DownloadCache::GetHash(const std::string& assetbundle) const {
    const auto* entry = lookUp(Data.AssetBundles, assetbundle);
    return entry ? std::optional(entry->Hash) : std::nullopt;
}

}  // namespace game
